/*
 * Forwards each request to the game manager, or through it to the state controller or level
 * manager, and falls back to a neutral answer when a link in that chain is absent. Road actors are
 * taken from the manager's objects first and otherwise searched for in the current world, with the
 * result kept in a weak reference. A single installed session or a built-in default serves all
 * callers, so those references live on in the default across scene changes. The manager lookup
 * sits under nearly every call, which is why its failed searches are limited by frame.
 */
#include "game/session/RoadSession.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/actors/Car.h"
#include "game/actors/CarSpawnPoints.h"
#include "game/actors/CarsManager.h"
#include "game/actors/EmojisController.h"
#include "game/actors/Player.h"
#include "game/actors/PullOverPoints.h"
#include "game/actors/SpawnPoints.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/session/LevelManager.h"

namespace {

// Not owned: only the pointer is stored, and null means the default session answers.
RoadSession* s_current = nullptr;

// The scene's one component of type T, remembered while it lives.
template <class T> T* Cached(engine::Ref<T>& cache) {
    // The reference yields null once its component is gone, so a stale entry leads to a new
    // search. A search that finds nothing stores null and is repeated on the next call, without
    // the per-frame limit that Manager() has.
    if (T* found = cache.Get()) {
        return found;
    }
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    T* found = world->FindObjectOfType<T>(true);
    cache = found;
    return found;
}

// The game manager holds the road's actors by their objects.
template <class T> T* On(engine::GameObject* object) {
    // Null covers both a missing object and an object without a T, so callers test one result
    // before they fall back to a scene search.
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

} // namespace

RoadSession& RoadSession::Get() {
    // Built on the first call and kept until the program ends. It is constructed even when another
    // session is installed.
    static RoadSession s_default;
    return s_current != nullptr ? *s_current : s_default;
}

void RoadSession::SetCurrent(RoadSession* session) {
    s_current = session;
}

GameManager* RoadSession::Manager() {
    // A living manager is returned without touching the world or the frame counter, so the frame
    // limit below only matters while none is known.
    if (GameManager* manager = m_gameManager.Get()) {
        return manager;
    }
    engine::World* world = engine::World::Current();
    // Looked for at most once a frame: a road without a game manager (tests, tools) stays cheap.
    if (world == nullptr || m_lastManagerSearch == engine::Time::frameCount()) {
        return nullptr;
    }
    m_gameManager = world->FindObjectOfType<GameManager>(true);
    // Only a failed search records its frame. If the search fails in frame 120, further calls in
    // frame 120 return null even if a manager appears meanwhile, and frame 121 searches again. The
    // initial -1 matches no frame, so the first call is free to search.
    if (!m_gameManager) {
        m_lastManagerSearch = engine::Time::frameCount();
    }
    return m_gameManager.Get();
}

GameStateController* RoadSession::StateController() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->stateController() : nullptr;
}

LevelManager* RoadSession::Levels() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->levelManager() : nullptr;
}

// The manager's object wins; the scene search also runs when a manager exists but its object is
// unset or lacks the component. The other registry getters follow the same two steps.
CarsManager* RoadSession::carsManager() {
    if (GameManager* manager = Manager()) {
        if (CarsManager* found = On<CarsManager>(manager->carsManager())) {
            return found;
        }
    }
    return Cached(m_carsManager);
}

CarSpawnPoints* RoadSession::carSpawnPoints() {
    if (GameManager* manager = Manager()) {
        if (CarSpawnPoints* found = On<CarSpawnPoints>(manager->carSpawnPoints())) {
            return found;
        }
    }
    return Cached(m_carSpawnPoints);
}

PullOverPoints* RoadSession::pullOverPoints() {
    if (GameManager* manager = Manager()) {
        if (PullOverPoints* found = On<PullOverPoints>(manager->pullOverPoints())) {
            return found;
        }
    }
    return Cached(m_pullOverPoints);
}

SpawnPoints* RoadSession::spawnPoints() {
    if (GameManager* manager = Manager()) {
        if (SpawnPoints* found = On<SpawnPoints>(manager->spawnPoints())) {
            return found;
        }
    }
    return Cached(m_spawnPoints);
}

EmojisController* RoadSession::emojisController() {
    if (GameManager* manager = Manager()) {
        if (EmojisController* found = On<EmojisController>(manager->emojisController())) {
            return found;
        }
    }
    return Cached(m_emojisController);
}

void RoadSession::RegisterPlayer(Player* player) {
    // Kept here as well as in the manager, so player() can answer without a search when the
    // manager has no player. Passing null clears both.
    m_player = player;
    if (GameManager* manager = Manager()) {
        manager->RegisterPlayer(player != nullptr ? &player->gameObject() : nullptr);
    }
}

Player* RoadSession::player() {
    if (GameManager* manager = Manager()) {
        if (Player* found = On<Player>(manager->player())) {
            return found;
        }
    }
    return Cached(m_player);
}

glm::vec3 RoadSession::GetPlayerPosition() {
    Player* p = player();
    // A missing player gives the origin, which a caller can't tell from a player standing there;
    // player() tells the two apart.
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
    // Remembered even when a manager takes over, but interactedCar() reads this copy only while
    // there is no manager.
    m_interactedCar = car;
    if (GameManager* manager = Manager()) {
        manager->SetInteractedCar(car != nullptr ? &car->gameObject() : nullptr,
                                  car != nullptr ? car->GetDriverDetails() : nullptr);
    }
}

Car* RoadSession::interactedCar() {
    if (GameManager* manager = Manager()) {
        // With a manager its answer is final, even when null. Unlike player(), there is no
        // fallback, so a car the manager has dropped doesn't come back from the copy kept here.
        return On<Car>(manager->interactedCar());
    }
    return m_interactedCar.Get();
}

void RoadSession::SetTargetCar(engine::Transform* target) {
    GameManager* manager = Manager();
    if (manager == nullptr || target == nullptr) {
        return;
    }
    Car* script = target->gameObject().GetComponent<Car>();
    if (script == nullptr) {
        // A target without a Car is passed on with no condition, since there is no scan state to
        // ask about.
        manager->SetTargetCar(&target->gameObject());
        return;
    }
    // The condition is handed over to be called later, when the car may already be destroyed. It
    // therefore holds a weak reference and answers false for a car that is gone, just as for one
    // that can no longer be scanned.
    manager->SetTargetCar(&target->gameObject(), [car = engine::Ref<Car>(script)] {
        const Car* live = car.Get();
        return live != nullptr && live->CanScan();
    });
}

void RoadSession::CheckShowScanCarFTUE() {
    if (GameManager* manager = Manager()) {
        manager->CheckShowScanCarFTUE();
    }
}

void RoadSession::CheckShowPulloverFTUE() {
    if (GameManager* manager = Manager()) {
        manager->CheckShowPulloverFTUE();
    }
}

void RoadSession::CheckShowSpikesFTUE() {
    if (GameManager* manager = Manager()) {
        manager->CheckShowSpikesFTUE();
    }
}

void RoadSession::HideScannerFTUE() {
    if (GameManager* manager = Manager()) {
        manager->HideScannerFTUE();
    }
}

void RoadSession::SetInvestigationState() {
    if (GameStateController* states = StateController()) {
        states->SetInvestigationState();
    }
}

void RoadSession::SetMissionFailedState() {
    if (GameStateController* states = StateController()) {
        states->SetMissionFailedState();
    }
}

void RoadSession::SetRoundFailed(float progress, const DriverScriptable* driver, RoundResults result,
                                 float nextRoundDelay) {
    if (GameStateController* states = StateController()) {
        states->SetRoundFailed(progress, driver, result, nextRoundDelay);
    }
}

float RoadSession::GetRoundSpeedLimit() {
    LevelManager* levels = Levels();
    // Zero here means no manager or no level manager, so callers that divide by or compare with
    // the value must allow for it.
    return levels != nullptr ? levels->GetRoundSpeedLimit() : 0.0f;
}

float RoadSession::GetSpawnSpeed() {
    LevelManager* levels = Levels();
    return levels != nullptr ? levels->GetSpawnSpeed() : 0.0f;
}

const MissionScriptable* RoadSession::GetMissionData() {
    LevelManager* levels = Levels();
    return levels != nullptr ? levels->GetMissionData() : nullptr;
}

int32_t RoadSession::GetDriverCount() {
    LevelManager* levels = Levels();
    return levels != nullptr ? levels->GetDriverCount() : 0;
}

int32_t RoadSession::GetLevel() {
    LevelManager* levels = Levels();
    // The fallback 0 is also the index of the first level, so it doesn't reveal that the level
    // manager is absent.
    return levels != nullptr ? levels->GetLevel() : 0;
}

int32_t RoadSession::GetRoundsCompleted() {
    LevelManager* levels = Levels();
    return levels != nullptr ? levels->GetRoundsCompleted() : 0;
}

int32_t RoadSession::GetCurrentRound() {
    LevelManager* levels = Levels();
    return levels != nullptr ? levels->GetCurrentRound() : 0;
}

const LevelScriptable* RoadSession::GetCurrentLevelScriptable() {
    LevelManager* levels = Levels();
    return levels != nullptr ? levels->GetCurrentLevelScriptable() : nullptr;
}
