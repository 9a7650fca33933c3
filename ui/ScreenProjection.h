#pragma once
// Where world points land on the screen, for the HUD and for pointer input: the main camera is the first
// enabled Camera the renderer would use; screen points are pixels from the bottom-left corner of the
// input's screen size, viewport points the same in 0..1 across the whole screen. Both follow the camera's
// viewport rect: a point lands where it is drawn, inside the rect. A point behind the camera gets a
// negative z (depth) and x, y that must not be used (the indicators then treat it as off screen).

#include <glm/glm.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ViewProjection.h"

struct ScreenProjection {
    static engine::Camera* MainCamera();
    static glm::vec2 ScreenSize();
    // (x, y) pixels, z the depth along the view direction in world units.
    static glm::vec3 WorldToScreenPoint(const engine::Camera& camera, const glm::vec3& world);
    static glm::vec3 WorldToViewportPoint(const engine::Camera& camera, const glm::vec3& world);
    // The ray through a screen pixel (a pointer position): what is drawn under it lies along the ray.
    static engine::ScreenRay ScreenPointToRay(const engine::Camera& camera, const glm::vec2& screen);
};
