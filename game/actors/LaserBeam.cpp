/*
 * Keeps the beam's two end points and copies them, with colour and width, into the line renderer
 * whenever a point or the enabled state changes.
 */
#include "game/actors/LaserBeam.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

void LaserBeam::SetPosition(int index, const glm::vec3& point) {
    if (index >= 0 && index < 2) {
        m_points[static_cast<size_t>(index)] = point;
        // Passing the real visibility lets a hidden beam be moved without showing it.
        Sync(enabled() && gameObject().activeInHierarchy());
    }
}

void LaserBeam::Sync(bool visible) {
    engine::LineRenderer* line = GetComponent<engine::LineRenderer>();
    if (line == nullptr) {
        return;
    }
    line->m_points.assign(m_points.begin(), m_points.end());
    line->m_width = m_width;
    line->m_color = glm::vec4(m_color.r, m_color.g, m_color.b, m_color.a);
    // A beam that is hidden must not leave its last line on screen.
    line->SetEnabled(visible);
}
