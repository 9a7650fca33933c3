#pragma once
// Where particles start and which way they leave, in the emitter's local units: a cone (a disc of `radius`
// on the local xz plane, directions within `angle` of local +y), a sphere (inside a ball of `radius`,
// leaving outwards from its centre) or a box (inside `size`, directions within `angle` of local +y).

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/random/RandomGenerator.h"

namespace engine {

enum class EmitterShapeType : int32_t { Cone = 0, Sphere = 1, Box = 2 };

struct EmitterShape {
    static void Reflect(auto& t) {
        t.Field("type", &EmitterShape::type)
            .Field("angle", &EmitterShape::angle)
            .Field("radius", &EmitterShape::radius)
            .Field("size", &EmitterShape::size);
    }

    EmitterShapeType type = EmitterShapeType::Cone;
    float angle = 25.0f;  // degrees from local +y, 0..180 (cone and box); 0 is a straight jet
    float radius = 0.0f;  // cone: start disc; sphere: ball (0 starts every particle at the centre)
    glm::vec3 size{1.0f}; // box: full extents

    // A start point and a unit direction. Always the same number of draws for a shape type.
    void Sample(RandomGenerator& random, glm::vec3& position, glm::vec3& direction) const;
};

} // namespace engine
