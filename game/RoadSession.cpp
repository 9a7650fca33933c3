/*
 * Gives scene code one way to the shared managers, the player and the car being dealt with. The
 * manager getters and player() go through Cached, which answers from a Ref while it resolves and
 * otherwise searches the current world, so they can return null. Get falls back to a default
 * session when none is set.
 */
#include "game/RoadSession.h"

#include "engine/core/World.h"
#include "game/Car.h"
#include "game/CarSpawnPoints.h"
#include "game/CarsManager.h"
#include "game/EmojisController.h"
#include "game/Player.h"
#include "game/PullOverPoints.h"
#include "game/SpawnPoints.h"

namespace {

// Not owned: it has to be reset through SetCurrent before the session it points to goes away.
RoadSession* s_current = nullptr;

// The scene's one component of type T, remembered while it lives.
template <class T> T* Cached(engine::Ref<T>& cache) {
    if (T* found = cache.Get()) {
        return found;
    }
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    T* found = world->FindObjectOfType<T>(true);
    // A failed search stores null, so the next call searches again.
    cache = found;
    return found;
}

} // namespace

RoadSession& RoadSession::Get() {
    static RoadSession s_default;
    return s_current != nullptr ? *s_current : s_default;
}

void RoadSession::SetCurrent(RoadSession* session) {
    s_current = session;
}

CarsManager* RoadSession::carsManager() {
    return Cached(m_carsManager);
}

CarSpawnPoints* RoadSession::carSpawnPoints() {
    return Cached(m_carSpawnPoints);
}

PullOverPoints* RoadSession::pullOverPoints() {
    return Cached(m_pullOverPoints);
}

SpawnPoints* RoadSession::spawnPoints() {
    return Cached(m_spawnPoints);
}

EmojisController* RoadSession::emojisController() {
    return Cached(m_emojisController);
}

void RoadSession::RegisterPlayer(Player* player) {
    m_player = player;
}

Player* RoadSession::player() {
    return Cached(m_player);
}

// Without a player the result is the origin, which a caller cannot tell from a player standing
// there.
glm::vec3 RoadSession::GetPlayerPosition() {
    Player* p = player();
    return p != nullptr ? p->transform().position() : glm::vec3(0.0f);
}

bool RoadSession::IsPlayerMoving() {
    Player* p = player();
    return p != nullptr && p->IsRigidbodyMoving();
}

void RoadSession::SetPlayerKinematic() {
    if (Player* p = player()) {
        p->SetKinematic();
    }
}

void RoadSession::SetInteractedCar(Car* car) {
    m_interactedCar = car;
}

Car* RoadSession::interactedCar() {
    return m_interactedCar.Get();
}
