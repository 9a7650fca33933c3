#include "engine/render/ViewProjection.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 ViewProjection::View(const CameraDesc& camera) {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::inverse(pose);
}

glm::mat4 ViewProjection::Projection(const CameraDesc& camera, float aspect) {
    const float nearClip = std::max(camera.nearClip, 1e-4f);
    const float farClip = std::max(camera.farClip, nearClip * 1.001f);
    const float fov = glm::radians(std::clamp(camera.verticalFovDegrees, 1.0f, 179.0f));
    return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearClip, farClip);
}

glm::mat4 ViewProjection::ViewProj(const CameraDesc& camera, int width, int height) {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    return Projection(camera, aspect) * View(camera);
}

glm::vec3 ViewProjection::WorldToScreen(const CameraDesc& camera, glm::vec3 world, int width, int height) {
    const glm::vec4 clip = ViewProj(camera, width, height) * glm::vec4(world, 1.0f);
    // For this projection clip.w is the view-space depth.
    const float w = clip.w;
    if (std::abs(w) < 1e-6f) {
        return {0.0f, 0.0f, w};
    }
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (ndc.y * 0.5f + 0.5f) * static_cast<float>(height), w};
}

}  // namespace engine
