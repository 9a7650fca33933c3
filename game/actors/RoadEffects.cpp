/*
 * Spawns short-lived copies of effect templates at places worked out from cars or contact points.
 */
#include "game/actors/RoadEffects.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

engine::GameObject* RoadEffects::PlayOnce(const char* path, const glm::vec3& position, float seconds) {
    engine::World* world = engine::World::Current();
    const engine::GameObject* effect = engine::Resources::LoadTemplate(path);
    if (world == nullptr || effect == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = world->Instantiate(*effect);
    copy->transform().SetPosition(position);
    // Removal is already scheduled when the copy is returned, so a caller must not hold the raw
    // pointer beyond `seconds`.
    world->Destroy(copy, seconds);
    return copy;
}

void RoadEffects::TyreBurst(const engine::GameObject& car, float carLength) {
    // Half the length less 0.8 ahead of the car's position: a length of 4.0 gives 1.2.
    const glm::vec3 front = car.transform().position() + car.transform().forward() * (carLength * 0.5f - 0.8f);
    PlayOnce(TYRE_BURST, glm::vec3(front.x, 0.0f, front.z), TYRE_BURST_SECONDS);
}

void RoadEffects::Crash(const glm::vec3& where) {
    PlayOnce(CRASH_SPARKS, glm::vec3(where.x, 0.7f, where.z), CRASH_SPARKS_SECONDS);
}
