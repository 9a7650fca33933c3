#pragma once
// The up vector that the spline placer and pattern movement turn objects with, by the authored number:
// 0 up, 1 down, 2 forward, 3 backward, 4 left, 5 right of `t`; zero for any other number.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace ZBGameplay {

inline glm::vec3 DirectionFor(const engine::Transform& t, int32_t direction) {
    switch (direction) {
    case 0:
        return t.up();
    case 1:
        return -t.up();
    case 2:
        return t.forward();
    case 3:
        return -t.forward();
    case 4:
        return -t.right();
    case 5:
        return t.right();
    default:
        return glm::vec3(0.0f);
    }
}

} // namespace ZBGameplay
