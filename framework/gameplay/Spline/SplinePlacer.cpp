#include "framework/gameplay/Spline/SplinePlacer.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/gameplay/DirectionVectors.h"
#include "framework/gameplay/Spline/Spline.h"

namespace ZBGameplay {

void SplinePlacer::Start() {
    if (!m_spline) {
        engine::Log::Error("Spline is null (" + gameObject().Path() + ")");
    }
    if (!m_objectToSpawn) {
        engine::Log::Error("Object to spawn on spline is null (" + gameObject().Path() + ")");
    }
    if (!m_spline || !m_objectToSpawn) {
        return;
    }
    // A density of 0, below 0 or not a number places nothing; a huge one is capped by what is sane to spawn.
    if (!(m_density > 0.0f) || !std::isfinite(m_density)) {
        return;
    }
    const Spline& spline = *m_spline;
    const int32_t copies = static_cast<int32_t>(std::min(std::ceil(m_density), 100000.0f));
    float t = 0.0f;
    for (int32_t k = 0; k < copies; ++k, t += 1.0f / m_density) {
        engine::GameObject* copy = engine::World::Current()->Instantiate(*m_objectToSpawn, &transform(), true);
        copy->SetActive(true);
        copy->transform().SetPosition(spline.GetPoint(t));
        copy->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (m_faceDirection) {
            const glm::vec3 up = DirectionFor(transform(), static_cast<int32_t>(m_rotationDirection));
            // Looking along the curve from where the copy stands (from the placer's own position every copy
            // would turn towards one point).
            copy->transform().LookAt(copy->transform().position() + spline.GetVelocity(t), up);
        }
    }
}

} // namespace ZBGameplay
