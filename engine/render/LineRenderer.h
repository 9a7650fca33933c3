#pragma once
// A polyline in world space on an object, drawn unlit as a camera-facing ribbon while the component is
// enabled (the laser beam). Points are world positions, not relative to the object; fewer than two
// draw nothing.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class LineRenderer : public Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_points", &LineRenderer::m_points)
            .Field("m_width", &LineRenderer::m_width)
            .Field("m_color", &LineRenderer::m_color);
    }

    void SetPosition(size_t index, const glm::vec3& point) {
        if (index >= m_points.size()) {
            m_points.resize(index + 1, point);
        }
        m_points[index] = point;
    }

    std::vector<glm::vec3> m_points;
    float m_width = 0.1f;                       // world units, the full ribbon width
    glm::vec4 m_color{1.0f, 0.0f, 0.0f, 1.0f};  // RGBA 0..1, alpha below 1 blends
};

}  // namespace engine
