/*
 * Turns a camera description into a pixel viewport, view and projection matrices, and the mappings
 * between world points and target pixels. Everything starts from ViewportPixels, whose rounded
 * rect supplies the aspect ratio as well as the offset and scale of screen positions.
 * WorldToScreen and ScreenToRay use the same rect and matrices in opposite directions, so a change
 * to one needs the matching change in the other. No state is kept between calls.
 */
#include "engine/render/ViewProjection.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// NaN ends up at 0, so a rect with a non-finite part comes out empty rather than undefined.
float Clamp01(float v) {
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// Both edges round to whole pixels the same way, so rects that meet share an edge without a gap.
int Edge(float share, int size) {
    return static_cast<int>(std::lround(Clamp01(share) * static_cast<float>(size)));
}

} // namespace

glm::ivec4 ViewProjection::ViewportPixels(const CameraDesc& camera, int width, int height) {
    const glm::vec4& r = camera.viewportRect;
    const int x0 = Edge(r.x, width);
    const int y0 = Edge(r.y, height);
    // The far edge is rounded on its own instead of rounding the width. On a target 1001 wide,
    // halves at 0 and 0.5 become pixels 0..501 and 501..1001, with no gap or overlap.
    const int x1 = Edge(r.x + std::max(r.z, 0.0f), width);
    const int y1 = Edge(r.y + std::max(r.w, 0.0f), height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

float ViewProjection::Aspect(const glm::ivec4& viewport) {
    return viewport.z > 0 && viewport.w > 0 ? static_cast<float>(viewport.z) / static_cast<float>(viewport.w) : 1.0f;
}

glm::mat4 ViewProjection::View(const CameraDesc& camera) {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::inverse(pose);
}

glm::mat4 ViewProjection::Projection(const CameraDesc& camera, float aspect) {
    const float nearClip = std::max(camera.nearClip, 1e-4f);
    // Near stays positive and far stays beyond it, because the perspective matrix divides by their
    // difference.
    const float farClip = std::max(camera.farClip, nearClip * 1.001f);
    const float fov = glm::radians(std::clamp(camera.verticalFovDegrees, 1.0f, 179.0f));
    return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearClip, farClip);
}

glm::mat4 ViewProjection::ViewProj(const CameraDesc& camera, int width, int height) {
    return Projection(camera, Aspect(ViewportPixels(camera, width, height))) * View(camera);
}

glm::vec3 ViewProjection::WorldToScreen(const CameraDesc& camera, glm::vec3 world, int width, int height) {
    const glm::ivec4 viewport = ViewportPixels(camera, width, height);
    const glm::vec4 clip = Projection(camera, Aspect(viewport)) * View(camera) * glm::vec4(world, 1.0f);
    // For this projection clip.w is the view-space depth.
    const float w = clip.w;
    // A point level with the camera has no usable projection, and dividing by such a small w would
    // blow up.
    if (std::abs(w) < 1e-6f) {
        return {0.0f, 0.0f, w};
    }
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // NDC -1..1 is mapped onto the viewport: with x 100 and width 200, an ndc.x of 0.5 lands at
    // 100 + 0.75 * 200 = 250.
    return {static_cast<float>(viewport.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(viewport.z),
            static_cast<float>(viewport.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(viewport.w), w};
}

ScreenRay ViewProjection::ScreenToRay(const CameraDesc& camera, glm::vec2 screen, int width, int height) {
    const glm::ivec4 viewport = ViewportPixels(camera, width, height);
    if (viewport.z <= 0 || viewport.w <= 0) {
        return {camera.position, glm::normalize(camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f))};
    }
    const glm::vec2 ndc{(screen.x - static_cast<float>(viewport.x)) / static_cast<float>(viewport.z) * 2.0f - 1.0f,
                        (screen.y - static_cast<float>(viewport.y)) / static_cast<float>(viewport.w) * 2.0f - 1.0f};
    const glm::mat4 inverse = glm::inverse(Projection(camera, Aspect(viewport)) * View(camera));
    // Depths -1 and 1 are the near and far planes in this clip space. Each unprojected point needs
    // its own divide by w before the two can be subtracted.
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
    return {origin, glm::normalize(glm::vec3(farPoint) / farPoint.w - origin)};
}

}  // namespace engine
