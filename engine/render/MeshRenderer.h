#pragma once
// Scene components that the renderer draws: a flat-shaded mesh on an object, the camera that looks at
// the scene, and the directional light (world lines: LineRenderer.h). SceneRenderer turns the live scene
// into a DrawList each frame.

#include <glm/glm.hpp>

#include "engine/content/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

// A box, cylinder, plane or sphere scaled by the object's transform, in one colour.
class MeshRenderer : public Component {
public:
    static void Reflect(auto& t) { t.Field("m_mesh", &MeshRenderer::m_mesh).Field("m_color", &MeshRenderer::m_color); }
    MeshId m_mesh = MeshId::Box;
    glm::vec4 m_color{1.0f};  // RGBA 0..1; alpha below 1 is drawn blended
};

// The scene's camera; the first active one is used.
class Camera : public Component {
public:
    // The main camera: the one the scene is drawn with, the first enabled camera on an active object
    // in scene order (loaded scenes, then the persistent one); null when there is none.
    static Camera* main();

    static void Reflect(auto& t) {
        t.Field("m_fieldOfView", &Camera::m_fieldOfView)
            .Field("m_nearClip", &Camera::m_nearClip)
            .Field("m_farClip", &Camera::m_farClip)
            .Field("m_clearColor", &Camera::m_clearColor)
            .Field("m_viewportRect", &Camera::m_viewportRect);
    }
    // What the renderer and the screen mappings use: this camera's settings at its object's pose.
    CameraDesc Describe() const;

    float m_fieldOfView = 60.0f;  // vertical, degrees
    float m_nearClip = 0.3f;
    float m_farClip = 1000.0f;
    glm::vec4 m_clearColor{0.53f, 0.78f, 0.92f, 1.0f};
    // x, y (bottom-left corner), width, height as shares of the screen; clamped to it when drawn. The
    // picture fills this rect (its aspect is the rect's) and the rest of the screen is black. Screen UI
    // still covers the whole screen.
    glm::vec4 m_viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
};

// Sunlight along the object's forward direction.
class DirectionalLightComponent : public Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_color", &DirectionalLightComponent::m_color).Field("m_ambient", &DirectionalLightComponent::m_ambient);
    }
    glm::vec3 m_color{1.0f, 0.97f, 0.9f};
    glm::vec3 m_ambient{0.45f, 0.47f, 0.52f};
};

class SceneRenderer {
public:
    // Fills `out` from the active objects of every loaded scene (and the persistent one).
    static void Build(World& world, DrawList& out);
    static void RegisterTypes();
};

template <>
struct EnumNames<MeshId> {
    static std::vector<std::pair<const char*, MeshId>> Get() {
        return {{"Box", MeshId::Box}, {"Cylinder", MeshId::Cylinder}, {"Plane", MeshId::Plane}, {"Sphere", MeshId::Sphere}};
    }
};

}  // namespace engine
