#pragma once
// Where world points land on the screen, for the HUD: the main camera is the first enabled Camera the
// renderer would use; screen points are pixels from the bottom-left corner of the input's screen size,
// viewport points the same in 0..1. A point behind the camera gets a negative z (depth) and x, y that
// must not be used (the indicators then treat it as off screen).

#include <glm/glm.hpp>

#include "engine/render/MeshRenderer.h"

struct ScreenProjection {
    static engine::Camera* MainCamera();
    static glm::vec2 ScreenSize();
    // (x, y) pixels, z the depth along the view direction in world units.
    static glm::vec3 WorldToScreenPoint(const engine::Camera& camera, const glm::vec3& world);
    static glm::vec3 WorldToViewportPoint(const engine::Camera& camera, const glm::vec3& world);
};
