#pragma once
// Places ⌈m_density⌉ copies of an object along a spline when it starts (t = 0, 1/density, ...), as
// children of its own object, optionally turned to face along the curve (each copy looks along the
// curve's velocity from where it stands).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZBGameplay {

class Spline;

class SplinePlacer : public engine::Component {
public:
    enum class DirectionVector : int32_t { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };

    static void Reflect(auto& t) {
        t.Field("m_spline", &SplinePlacer::m_spline)
            .Field("m_density", &SplinePlacer::m_density)
            .Field("m_objectToSpawn", &SplinePlacer::m_objectToSpawn)
            .Field("m_faceDirection", &SplinePlacer::m_faceDirection)
            .Field("m_rotationDirection", &SplinePlacer::m_rotationDirection);
    }

    void Start() override;

    engine::Ref<Spline> m_spline;
    float m_density = 3.0f;
    engine::Ref<engine::GameObject> m_objectToSpawn;
    bool m_faceDirection = false;
    DirectionVector m_rotationDirection = DirectionVector::UP;
};

} // namespace ZBGameplay
