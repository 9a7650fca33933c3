/*
 * Converts between world points, screen pixels, viewport fractions and pointer rays. Each
 * conversion takes its size from ScreenSize and its camera data from Describe, so a projected
 * point and a ray through the same pixel agree.
 */
#include "ui/ScreenProjection.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ViewProjection.h"

engine::Camera* ScreenProjection::MainCamera() {
    return engine::Camera::main();
}

glm::vec2 ScreenProjection::ScreenSize() {
    // The floor of 1 keeps the division in WorldToViewportPoint valid when the input reports a
    // zero size.
    return {static_cast<float>(std::max(1, engine::Input::screenWidth())),
            static_cast<float>(std::max(1, engine::Input::screenHeight()))};
}

glm::vec3 ScreenProjection::WorldToScreenPoint(const engine::Camera& camera, const glm::vec3& world) {
    const glm::vec2 size = ScreenSize();
    return engine::ViewProjection::WorldToScreen(camera.Describe(), world, static_cast<int>(size.x),
                                                 static_cast<int>(size.y));
}

glm::vec3 ScreenProjection::WorldToViewportPoint(const engine::Camera& camera, const glm::vec3& world) {
    const glm::vec3 screen = WorldToScreenPoint(camera, world);
    const glm::vec2 size = ScreenSize();
    // On a 1920 x 1080 screen, pixel (960, 270) becomes (0.5, 0.25). The depth is passed through
    // unscaled.
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

engine::ScreenRay ScreenProjection::ScreenPointToRay(const engine::Camera& camera, const glm::vec2& screen) {
    const glm::vec2 size = ScreenSize();
    return engine::ViewProjection::ScreenToRay(camera.Describe(), screen, static_cast<int>(size.x),
                                               static_cast<int>(size.y));
}
