#pragma once
// Camera matrices for our left-handed world (+x right, +y up, +z forward), and the world-to-screen
// mapping the camera module and the HUD build on. Clip space is OpenGL's (depth -1..1).

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"

namespace engine {

// A ray from the camera through a screen point: origin on the near plane, unit direction.
struct ScreenRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class ViewProjection {
public:
    // The camera's viewport rect in whole pixels of a width × height target: x, y of the bottom-left corner,
    // width, height. Clamped to the target; zero width or height when the rect is empty (or not finite).
    static glm::ivec4 ViewportPixels(const CameraDesc& camera, int width, int height);
    // width / height of a pixel rect; 1 for an empty one.
    static float Aspect(const glm::ivec4& viewport);
    // World → view: the inverse of the camera's pose. In view space the camera looks down +z.
    static glm::mat4 View(const CameraDesc& camera);
    // View → clip with the camera's vertical field of view; aspect = width / height (> 0).
    static glm::mat4 Projection(const CameraDesc& camera, float aspect);
    // For a width × height target: the projection's aspect is the camera's viewport rect's.
    static glm::mat4 ViewProj(const CameraDesc& camera, int width, int height);
    // Pixels of the whole target from its bottom-left corner (x, y), inside the camera's viewport rect when
    // the point is in view, and the view depth in world units (z); a point behind the camera gets a negative
    // z and an x, y that must not be used.
    static glm::vec3 WorldToScreen(const CameraDesc& camera, glm::vec3 world, int width, int height);
    // The ray through a pixel of the target (bottom-left origin), through the camera's viewport rect: what
    // is drawn under that pixel lies on it. Points outside the rect give rays outside the view. An empty
    // rect gives the camera's forward ray from its position.
    static ScreenRay ScreenToRay(const CameraDesc& camera, glm::vec2 screen, int width, int height);
};

}  // namespace engine
