#pragma once
// Where the sun's shadow map looks each frame: an orthographic box along the light around what the camera
// sees of the ground band (the ground up to the rooftops) out to the shadow distance. The box's sides are
// rounded up to whole steps and its corner is snapped to whole shadow texels, so while the camera moves the
// texel grid stays put in the world and shadow edges do not shimmer.
//
// Light space: +x right, +y up, +z along the light (left-handed like the world); clip depth -1 nearest the
// light. A light that does not shine downwards casts nothing.

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/QualitySettings.h"

namespace engine {

// What a frame's shadow pass needs from the quality settings.
struct ShadowSettings {
    ShadowFilter filter = ShadowFilter::None; // None: no shadow pass
    int mapSize = 1024;                       // texels per side
    float distance = 40.0f;                   // metres from the camera that get shadows
    float nearPlaneOffset = 3.0f;             // metres the light's near plane is pulled back for casters above
    // The height band (world y) the box is fitted to: just below the ground up to the tallest receivers.
    float bandBottom = -0.5f;
    float bandTop = 12.0f;

    static ShadowSettings FromQuality(const QualitySettings& quality);
};

struct ShadowView {
    bool enabled = false;
    ShadowFilter filter = ShadowFilter::None;
    int mapSize = 0;
    glm::mat4 lightViewProj{1.0f}; // world → the light's clip space
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    glm::vec2 texelWorld{0.0f}; // world size of one texel along the light's x and y
    glm::vec2 extent{0.0f};     // the box's width and height in metres (whole steps)
    float depth = 0.0f;         // the box's depth along the light in metres
    float distance = 0.0f;      // shadows fade out towards this depth along the view
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
};

class ShadowFit {
public:
    // The sides of the box grow in steps of this many metres, so small changes of the view keep its scale.
    static constexpr float EXTENT_STEP = 1.0f;

    static ShadowView Fit(const CameraDesc& camera, float aspect, glm::vec3 lightDirection,
                          const ShadowSettings& settings);
    // Whether a sphere (world centre and radius) reaches into the box: what can cast into the map.
    static bool Reaches(const ShadowView& view, glm::vec3 centre, float radius);
};

} // namespace engine
