#include "engine/particles/EmitterShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float TAU = 6.28318530718f;

// Uniform over the spherical cap within `angleDegrees` of +y: the cosine of the polar angle is uniform.
glm::vec3 InCone(RandomGenerator& random, float angleDegrees) {
    const float cosMax = std::cos(glm::radians(std::clamp(angleDegrees, 0.0f, 180.0f)));
    const float cosTheta = 1.0f - random.Value() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.Value() * TAU;
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

} // namespace

void EmitterShape::Sample(RandomGenerator& random, glm::vec3& position, glm::vec3& direction) const {
    switch (type) {
    case EmitterShapeType::Sphere: {
        const Vector3 d = random.OnUnitSphere();
        direction = {d.x, d.y, d.z};
        // The cube root spreads the start points evenly through the ball's volume.
        position = direction * (std::max(radius, 0.0f) * std::cbrt(random.Value()));
        return;
    }
    case EmitterShapeType::Box: {
        const float x = random.Value() - 0.5f;
        const float y = random.Value() - 0.5f;
        const float z = random.Value() - 0.5f;
        position = glm::vec3(x, y, z) * size;
        direction = InCone(random, angle);
        return;
    }
    case EmitterShapeType::Cone:
    default: {
        const float r = std::max(radius, 0.0f) * std::sqrt(random.Value());
        const float phi = random.Value() * TAU;
        position = {r * std::cos(phi), 0.0f, r * std::sin(phi)};
        direction = InCone(random, angle);
        return;
    }
    }
}

} // namespace engine
