#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowSettings ShadowSettings::FromQuality(const QualitySettings& quality) {
    ShadowSettings s;
    s.filter = quality.shadowFilter();
    s.mapSize = quality.shadowMapSize();
    s.distance = quality.shadowDistance();
    s.nearPlaneOffset = quality.shadowNearPlaneOffset();
    return s;
}

ShadowView ShadowFit::Fit(const CameraDesc& camera, float aspect, glm::vec3 lightDirection,
                          const ShadowSettings& settings) {
    ShadowView view;
    const float nearClip = std::max(camera.nearClip, 1e-4f);
    const float farClip = std::min(settings.distance, camera.farClip);
    const float lengthSq = glm::dot(lightDirection, lightDirection);
    if (settings.filter == ShadowFilter::None || settings.mapSize <= 0 || !(farClip > nearClip) || !(lengthSq > 0.0f) ||
        !std::isfinite(lengthSq) || !(aspect > 0.0f)) {
        return view;
    }
    const glm::vec3 forward = lightDirection / std::sqrt(lengthSq);
    // A sun at or below the horizon lights nothing from above.
    if (forward.y > -0.05f) {
        return view;
    }

    // The camera's view out to the shadow distance: a slice of its frustum, eight corners.
    const float fov = glm::radians(std::clamp(camera.verticalFovDegrees, 1.0f, 179.0f));
    const float tanHalf = std::tan(0.5f * fov);
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const float z = (i & 4) != 0 ? farClip : nearClip;
        const float y = ((i & 2) != 0 ? 1.0f : -1.0f) * z * tanHalf;
        const float x = ((i & 1) != 0 ? 1.0f : -1.0f) * z * tanHalf * aspect;
        corners[static_cast<size_t>(i)] = camera.position + camera.rotation * glm::vec3(x, y, z);
    }
    // Cut to the height band: the corners inside it plus where the slice's edges cross its two planes.
    // (The planes are parallel, so the edges made by one cut never cross the other.)
    std::array<glm::vec3, 8 + 24> points;
    size_t count = 0;
    const float bottom = settings.bandBottom;
    const float top = std::max(settings.bandTop, bottom + 0.01f);
    for (const glm::vec3& c : corners) {
        if (c.y >= bottom && c.y <= top) {
            points[count++] = c;
        }
    }
    for (int a = 0; a < 8; ++a) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            if ((a & bit) != 0) {
                continue;
            }
            const glm::vec3 p = corners[static_cast<size_t>(a)];
            const glm::vec3 q = corners[static_cast<size_t>(a | bit)];
            for (const float plane : {bottom, top}) {
                if ((p.y - plane) * (q.y - plane) < 0.0f) {
                    const float t = (plane - p.y) / (q.y - p.y);
                    points[count++] = p + (q - p) * t;
                }
            }
        }
    }
    if (count == 0) {
        return view; // the camera sees none of the band (it looks at the sky)
    }

    // Light space: a fixed basis from the light's direction alone, so the camera never turns the grid.
    const glm::vec3 worldUp = std::abs(forward.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 right = glm::normalize(glm::cross(worldUp, forward));
    const glm::vec3 up = glm::cross(forward, right);
    glm::mat4 lightView(1.0f);
    for (int c = 0; c < 3; ++c) {
        lightView[c][0] = right[c];
        lightView[c][1] = up[c];
        lightView[c][2] = forward[c];
    }
    glm::vec3 low(INFINITY);
    glm::vec3 high(-INFINITY);
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3 p = glm::vec3(lightView * glm::vec4(points[i], 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Room for the snap below (up to one texel each way), then whole steps.
    const auto size = static_cast<float>(settings.mapSize);
    glm::vec2 extent = glm::vec2(high - low) * (1.0f + 2.0f / size) + 0.01f;
    extent = glm::ceil(extent / EXTENT_STEP) * EXTENT_STEP;
    const glm::vec2 texel = extent / size;
    // Centre the box on the view, then move its corner onto the texel grid.
    const glm::vec2 centre = 0.5f * (glm::vec2(low) + glm::vec2(high));
    const glm::vec2 corner = glm::floor((centre - 0.5f * extent) / texel) * texel;
    // Casters outside the view can still shade what it sees: anything in the band up the light's ray from a
    // seen point, plus the near-plane offset for what stands above the band.
    const float nearZ = low.z - (top - bottom) / std::abs(forward.y) - settings.nearPlaneOffset;
    const float farZ = high.z + 0.01f;
    const glm::mat4 projection =
        glm::orthoLH_NO(corner.x, corner.x + extent.x, corner.y, corner.y + extent.y, nearZ, farZ);

    view.enabled = true;
    view.filter = settings.filter;
    view.mapSize = settings.mapSize;
    view.lightViewProj = projection * lightView;
    view.lightDirection = forward;
    view.texelWorld = texel;
    view.extent = extent;
    view.depth = farZ - nearZ;
    view.distance = farClip;
    view.cameraPosition = camera.position;
    view.cameraForward = camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return view;
}

bool ShadowFit::Reaches(const ShadowView& view, glm::vec3 centre, float radius) {
    const glm::vec3 clip = glm::vec3(view.lightViewProj * glm::vec4(centre, 1.0f));
    // The box is -1..1 on each axis of the light's clip space; the radius scales with each axis.
    const glm::vec3 reach = 2.0f * radius / glm::vec3(view.extent, view.depth);
    return std::abs(clip.x) <= 1.0f + reach.x && std::abs(clip.y) <= 1.0f + reach.y && clip.z >= -1.0f - reach.z &&
           clip.z <= 1.0f + reach.z;
}

} // namespace engine
