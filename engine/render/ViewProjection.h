#pragma once
// Camera matrices for our left-handed world (+x right, +y up, +z forward), and the world-to-screen
// mapping the camera module and the HUD build on. Clip space is OpenGL's (depth -1..1).

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"

namespace engine {

class ViewProjection {
public:
    // World → view: the inverse of the camera's pose. In view space the camera looks down +z.
    static glm::mat4 View(const CameraDesc& camera);
    // View → clip with the camera's vertical field of view; aspect = width / height (> 0).
    static glm::mat4 Projection(const CameraDesc& camera, float aspect);
    static glm::mat4 ViewProj(const CameraDesc& camera, int width, int height);
    // Pixels from the bottom-left corner (x, y) and the view depth in world units (z); a point behind
    // the camera gets a negative z and an x, y that must not be used.
    static glm::vec3 WorldToScreen(const CameraDesc& camera, glm::vec3 world, int width, int height);
};

}  // namespace engine
