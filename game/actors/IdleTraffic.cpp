/*
 * Keeps a stream of moving car bodies on the road while the game is in INTRO. The state event
 * starts and stops it: Begin places a few bodies along the road at once, then Update adds one at
 * the entry each interval. Leaving INTRO sets m_shrink to zero, and from then on Update scales the
 * bodies down and destroys them. m_bodies is the shared list: Spawn fills it, and Update moves its
 * bodies and drops entries whose object is gone.
 */
#include "game/actors/IdleTraffic.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarSpawnPoints.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/content/LevelScriptable.h"
#include "game/content/RoundScriptable.h"
#include "game/session/RoadSession.h"

namespace {

// The car bodies of the level's drivers (the police included only when nobody else drives).
std::vector<const engine::GameObject*> Models() {
    std::vector<const engine::GameObject*> models;
    const LevelScriptable* level = RoadSession::Get().GetCurrentLevelScriptable();
    if (level == nullptr) {
        return models;
    }
    for (const RoundScriptable* round : level->rounds) {
        for (const DriverScriptable* driver :
             round != nullptr ? round->drivers : std::vector<const DriverScriptable*>{}) {
            const engine::GameObject* carTemplate = driver != nullptr ? driver->carModel.get() : nullptr;
            // Only the "Model" child is taken, so the car's own components on the template root
            // are not copied with it.
            const engine::Transform* model = carTemplate != nullptr ? carTemplate->transform().Find("Model") : nullptr;
            // Drivers that share a car give one entry, so each distinct body has the same chance
            // of being picked in Spawn.
            if (model != nullptr && std::find(models.begin(), models.end(), &model->gameObject()) == models.end()) {
                models.push_back(&model->gameObject());
            }
        }
    }
    return models;
}

} // namespace

void IdleTraffic::Awake() {
    GameplayEvents::GameStateChangedEvent.Subscribe(this, &IdleTraffic::Gameplay_StateChanged);
}

void IdleTraffic::OnDestroy() {
    GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &IdleTraffic::Gameplay_StateChanged);
}

void IdleTraffic::Gameplay_StateChanged(GameStates state) {
    if (state == GameStates::INTRO) {
        // Entering INTRO restarts the traffic even if a shrink is still under way, because Begin
        // sets m_shrink back to negative.
        Begin();
    } else if (m_running) {
        // Only the first state after INTRO starts the shrink. Later changes find m_running false
        // and leave its clock alone.
        m_running = false;
        m_shrink = 0.0f;
    }
}

void IdleTraffic::Begin() {
    m_running = true;
    m_shrink = -1.0f;
    m_timer = m_interval;
    CarSpawnPoints* points = RoadSession::Get().carSpawnPoints();
    if (points == nullptr || points->GetSpawnPointsCount() == 0) {
        return;
    }
    // Spread over the road from its end up to the lanes' entry.
    const float entry = points->GetSpawnPointPosition(0).z;
    for (int32_t i = 0; i < m_prewarm; ++i) {
        // With 3 bodies the shares are 1/6, 1/2 and 5/6. For an entry at z 50 and LEAVE_Z at -50
        // that gives z 35, 5 and -25. The 0.9 keeps bodies out of the last tenth of the road,
        // where they would leave almost at once.
        const float share = (static_cast<float>(i) + 0.5f) / static_cast<float>(std::max(m_prewarm, 1));
        Spawn(entry - share * (entry - LEAVE_Z) * 0.9f);
    }
}

float IdleTraffic::LaneSpeed(int32_t lane) const {
    if (m_laneSpeeds.empty()) {
        return 30.0f;
    }
    // Lanes beyond the list wrap around: with three speeds, lane 4 uses entry 1.
    return m_laneSpeeds[static_cast<size_t>(lane) % m_laneSpeeds.size()];
}

bool IdleTraffic::Spawn(float z) {
    CarSpawnPoints* points = RoadSession::Get().carSpawnPoints();
    engine::World* world = engine::World::Current();
    const std::vector<const engine::GameObject*> models = Models();
    if (points == nullptr || world == nullptr || models.empty() || points->GetSpawnPointsCount() == 0) {
        return false;
    }
    const int32_t lanes = points->GetSpawnPointsCount();
    // The search starts at a random lane and goes round once, so each lane is tried at most one
    // time. With 3 lanes and a start of 2 the order is 2, 0, 1.
    const auto first = static_cast<int32_t>(m_random() % static_cast<uint32_t>(lanes));
    for (int32_t k = 0; k < lanes; ++k) {
        const int32_t lane = (first + k) % lanes;
        // A lane is free when its last body has moved well away from the entry.
        const bool free = std::none_of(m_bodies.begin(), m_bodies.end(), [&](const Body& body) {
            // A destroyed body no longer resolves and so does not block its lane, even before
            // Update has removed its entry.
            const engine::GameObject* live = body.object.Get();
            return live != nullptr && body.lane == lane && std::abs(live->transform().position().z - z) < 14.0f;
        });
        if (!free) {
            continue;
        }
        const engine::GameObject* model = models[m_random() % models.size()];
        engine::GameObject* body = world->Instantiate(*model, &transform());
        // The lane supplies x and y; z comes from the caller, which lets Begin place bodies
        // partway down the road.
        glm::vec3 position = points->GetSpawnPointPosition(lane);
        position.z = z;
        body->transform().SetPosition(position);
        body->transform().SetForward(glm::vec3(0.0f, 0.0f, -1.0f));
        body->SetActive(true);
        m_bodies.push_back({body, lane});
        return true;
    }
    return false;
}

void IdleTraffic::Update() {
    const float dt = engine::Time::deltaTime();
    const GameplayConfig* config = GameplayConfig::Instance();
    const float multiplier = config != nullptr ? config->speedMultiplier : 2.0f;
    engine::World* world = engine::World::Current();
    for (const Body& body : m_bodies) {
        if (engine::GameObject* live = body.object.Get()) {
            // The lane's display speed is divided by Car::SPEED_MULTIPLIER and scaled by the
            // config's multiplier, then by game time, so the traffic stands still when game time
            // does.
            live->transform().Translate(glm::vec3(0.0f, 0.0f, -1.0f) * (LaneSpeed(body.lane) / Car::SPEED_MULTIPLIER) *
                                        multiplier * dt);
            if (live->transform().position().z <= LEAVE_Z && world != nullptr) {
                world->Destroy(live);
            }
        }
    }
    // Entries are removed only here, so the loops can destroy objects without changing the list
    // they walk.
    std::erase_if(m_bodies, [](const Body& body) { return !body.object; });
    if (m_shrink >= 0.0f) {
        // Unscaled time lets the shrink finish even while game time is held. At 0.15 of the 0.3
        // seconds the scale is 0.5.
        m_shrink += engine::Time::unscaledDeltaTime();
        const float scale = std::max(0.0f, 1.0f - m_shrink / SHRINK_SECONDS);
        for (const Body& body : m_bodies) {
            if (engine::GameObject* live = body.object.Get()) {
                live->transform().SetLocalScale(glm::vec3(scale));
                if (scale <= 0.0f && world != nullptr) {
                    world->Destroy(live);
                }
            }
        }
        if (scale <= 0.0f) {
            m_shrink = -1.0f;
        }
        // No body is added during the shrink, though those on the road have already been moved
        // above.
        return;
    }
    if (!m_running) {
        return;
    }
    m_timer -= dt;
    if (m_timer <= 0.0f) {
        // The timer restarts whether or not Spawn finds a free lane, so a full road is tried again
        // only after another interval.
        m_timer = m_interval;
        if (CarSpawnPoints* points = RoadSession::Get().carSpawnPoints();
            points != nullptr && points->GetSpawnPointsCount() > 0) {
            Spawn(points->GetSpawnPointPosition(0).z);
        }
    }
}
