#pragma once
// Builds the pieces of a road in code, for the actor tests and the patrol benchmark: the types and
// per-frame systems a road needs, the patrol car with its tools, and an AI car template with its
// read-out and body animations. Needs no test framework.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"

class Player;

namespace testing_common {

// The physics layer of the cars.
constexpr int32_t ROAD_CARS_LAYER = 8;

// The components and per-frame systems a road needs (physics, nav, animation, tweens, cameras, UI,
// the framework's and the game's types).
void RegisterRoadTypes();
void InstallRoadSystems(engine::World& world);
// The car template: tag "AICar" on the cars layer, a 2 x 1 x 4 trigger box, a kinematic body, an agent
// (disabled), fault props for every fault, the read-out (ring, speed text) and the animators.
std::unique_ptr<engine::GameObject> BuildCarTemplate(const std::string& name);
// The patrol car with its laser, laptop, sirens and skid trails, placed as a root of the active scene,
// with its start point (PLAYER) at `position`.
Player* BuildPlayer(engine::World& world, const glm::vec3& position, float agentSpeed = 20.0f);

} // namespace testing_common
