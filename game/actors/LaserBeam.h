#pragma once
// The drawn laser: a two-point line in world space, shown while this component is enabled. It drives
// an engine::LineRenderer on the same object when there is one (the renderer knows nothing of the
// game); without one the beam is only data (headless tests).

#include <array>

#include <glm/glm.hpp>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class LineRenderer;
}

class LaserBeam : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_color", &LaserBeam::m_color).Field("m_width", &LaserBeam::m_width); }

    void SetPosition(int index, const glm::vec3& point);
    const glm::vec3& GetPosition(int index) const { return m_points[index == 1 ? 1 : 0]; }
    bool visible() const { return enabled(); }

    void OnEnable() override { Sync(true); }
    void OnDisable() override { Sync(false); }

    engine::Color m_color{1.0f, 0.1f, 0.1f, 1.0f};
    float m_width = 0.1f; // world units

private:
    // Copies the points, look and visibility into the line renderer.
    void Sync(bool visible);

    std::array<glm::vec3, 2> m_points{glm::vec3(0.0f), glm::vec3(0.0f)};
};
