#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/tween/Ease.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarSpawner.h"
#include "game/actors/CarsManager.h"
#include "game/actors/CopCar.h"
#include "game/actors/SirensController.h"
#include "tests/game/actors/RoadFixture.h"

using actors_tests::RoadFixture;

namespace {

// Ends the cop scene on a chosen frame from a chosen step of the frame: the fixed step (before every
// Update), Update (after the spawner's, which was made first) or LateUpdate.
class CopSceneEnder : public engine::Component {
public:
    enum class When { FIXED_UPDATE, UPDATE, LATE_UPDATE };
    int frame = 0;
    When when = When::UPDATE;
    bool done = false;
    int64_t frameDone = -1;

    void FixedUpdate() override { Maybe(When::FIXED_UPDATE); }
    void Update() override { Maybe(When::UPDATE); }
    void LateUpdate() override { Maybe(When::LATE_UPDATE); }

private:
    void Maybe(When step) {
        if (!done && step == when && ++m_seen[static_cast<int>(step)] == frame) {
            done = true;
            GameplayEvents::SendCopSceneFinishedEvent();
        }
    }
    int m_seen[3] = {0, 0, 0};
};

class ActorsSpawner : public RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        AddLanes(3);
        engine::GameObject* object = engine::GameObject::Create("Spawner");
        m_spawner = object->AddComponent<CarSpawner>();
    }

    // The lanes the shared generator will hand out next, without disturbing it.
    static std::vector<int> NextLanes(int count) {
        const engine::RandomState state = engine::Random::State();
        std::vector<int> lanes;
        for (int i = 0; i < count; ++i) {
            lanes.push_back(engine::Random::Range(0, 3));
        }
        engine::Random::SetState(state);
        return lanes;
    }

    CarSpawner* m_spawner = nullptr;
};

} // namespace

TEST_F(ActorsSpawner, DriversInAuthoredOrderAtTheRoundIntervalIntoSeededLanes) {
    DriverScriptable& a = AddDriver(30);
    DriverScriptable& b = AddDriver(30);
    DriverScriptable& c = AddDriver(30);
    AddRound({&a, &b, &c}, 0.5f);
    const std::vector<int> lanes = NextLanes(6);

    StartCopScene();
    EXPECT_TRUE(m_spawner->spawningEnabled());
    // dt 0.25 is exact in binary: spawns fall on frames 1, 3, 5, ...
    std::vector<int> spawnFrames;
    std::vector<glm::vec3> spawnPositions;
    for (int frame = 1; frame <= 11; ++frame) {
        const size_t before = m_cars->carCount();
        Frames(1, 0.25f);
        if (m_cars->carCount() > before) {
            spawnFrames.push_back(frame);
            spawnPositions.push_back(m_cars->cars().back()->transform().position());
        }
    }
    ASSERT_EQ(spawnFrames, (std::vector<int>{1, 3, 5, 7, 9, 11}));
    const std::vector<Car*> cars = m_cars->cars();
    ASSERT_EQ(cars.size(), 6u);
    const std::vector<const DriverScriptable*> expected{&a, &b, &c, &a, &b, &c};
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cars[i]->GetDriverDetails(), expected[i]);
        EXPECT_EQ(cars[i]->lane(), lanes[i]);
        EXPECT_EQ(cars[i]->gameObject().name(), "Car" + std::to_string(i + 1));
        EXPECT_EQ(cars[i]->transform().parent(), &m_spawner->transform());
        const bool first = expected[i] == &a;
        EXPECT_EQ(cars[i]->isFirstSpawnedCar(), first);
        // Placed at the lane's marker, the first driver's cars 30 units closer; the parent kept it there.
        EXPECT_FLOAT_EQ(spawnPositions[i].x, LaneX(lanes[i]));
        EXPECT_FLOAT_EQ(spawnPositions[i].z, first ? LANE_Z - 30.0f : LANE_Z);
    }
    EXPECT_EQ(m_spawner->spawnedCarsCount(), 6);
}

TEST_F(ActorsSpawner, NewCarsGrowFromZeroWithAnOvershootingCurve) {
    DriverScriptable& a = AddDriver(30);
    AddRound({&a}, 100.0f);
    StartCopScene();
    Frames(1, 0.05f);
    ASSERT_EQ(m_cars->carCount(), 1u);
    engine::Transform& car = m_cars->cars().front()->transform();
    // The tween was made in Update and advanced by the same frame's delta.
    EXPECT_NEAR(car.localScale().x, engine::Ease::Evaluate(engine::EaseType::OutBack, 0.05f / 0.35f), 1e-4f);
    float peak = 0.0f;
    for (int i = 0; i < 8; ++i) {
        Frames(1, 0.05f);
        peak = std::max(peak, car.localScale().x);
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_FLOAT_EQ(car.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(car.localScale().z, 1.0f);
}

TEST_F(ActorsSpawner, SpawningStopsWhenTheCopSceneFinishes) {
    DriverScriptable& a = AddDriver(30);
    AddRound({&a}, 0.5f);
    Frames(4, 0.25f);
    EXPECT_EQ(m_cars->carCount(), 0u) << "nothing spawns before the cop scene";
    StartCopScene();
    Frames(3, 0.25f);
    EXPECT_EQ(m_cars->carCount(), 2u);
    GameplayEvents::SendCopSceneFinishedEvent();
    EXPECT_FALSE(m_spawner->spawningEnabled());
    Frames(8, 0.25f);
    EXPECT_EQ(m_cars->carCount(), 2u);
}

TEST_F(ActorsSpawner, ChaseRoundPutsTheRobberOnTheRoadThenPoliceCars) {
    DriverScriptable& robber = AddDriver(40);
    DriverScriptable& other = AddDriver(30);
    MissionScriptable& chase = m_missions.emplace_back();
    chase.missionType = MissionType::COP_CHASE;
    AddRound({&robber, &other}, 0.5f, &chase);
    AddPlayer(glm::vec3(-6.0f, 0.0f, 0.0f));

    engine::GameObject* policeTemplate = MakeCarTemplate("Police");
    engine::GameObject* sirensObject = policeTemplate->AdoptChild(engine::GameObject::CreateDetached("Sirens"));
    auto* sirens = sirensObject->AddComponent<SirensController>();
    auto* cop = policeTemplate->AddComponent<CopCar>();
    cop->m_sirens = sirens;
    DriverScriptable& police = AddDriver(35, InvestigationType::NONE, {}, policeTemplate);
    m_assets.PoliceDriver = &police;
    m_assets.PoliceCar = engine::TemplateRef("Test/Police", policeTemplate);
    Frames(1);

    StartCopScene();
    // The robber is on the road at once, before any frame passes.
    ASSERT_EQ(m_cars->carCount(), 1u);
    Car* robberCar = m_cars->cars().front();
    EXPECT_EQ(robberCar->GetDriverDetails(), &robber);
    EXPECT_FALSE(robberCar->isFirstSpawnedCar());
    EXPECT_EQ(m_session.interactedCar(), robberCar);
    EXPECT_FLOAT_EQ(robberCar->transform().position().z, LANE_Z);

    Frames(5, 0.25f); // 1.25 s
    EXPECT_EQ(m_cars->carCount(), 1u);
    Frames(1, 0.25f); // 1.5 s: the first police car
    ASSERT_EQ(m_cars->carCount(), 2u);
    Frames(2, 0.25f); // then one every interval
    ASSERT_EQ(m_cars->carCount(), 3u);
    EXPECT_TRUE(cop->m_useDelayedPlay) << "the flag is set on the template before each copy";
    Frames(1, 0.05f); // the newest copy starts
    for (Car* car : m_cars->cars()) {
        if (car == robberCar) {
            continue;
        }
        EXPECT_EQ(car->GetDriverDetails(), &police);
        EXPECT_FALSE(car->isFirstSpawnedCar());
        // Each copy started its lights and cleared its own flag.
        EXPECT_FALSE(car->GetComponent<CopCar>()->m_useDelayedPlay);
    }
    EXPECT_EQ(m_spawner->spawnedCarsCount(), 1) << "police cars take no driver record";
}

TEST_F(ActorsSpawner, MissionThatIsNotAChaseSpawnsLikeAPatrolRound) {
    DriverScriptable& a = AddDriver(30);
    DriverScriptable& b = AddDriver(30);
    MissionScriptable& mission = m_missions.emplace_back();
    mission.missionType = MissionType::NONE;
    AddRound({&a, &b}, 0.5f, &mission);
    StartCopScene();
    EXPECT_EQ(m_cars->carCount(), 0u) << "no robber";
    Frames(3, 0.25f);
    const std::vector<Car*> cars = m_cars->cars();
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_EQ(cars[0]->GetDriverDetails(), &a);
    EXPECT_TRUE(cars[0]->isFirstSpawnedCar());
    EXPECT_EQ(cars[1]->GetDriverDetails(), &b);
}

TEST_F(ActorsSpawner, RoundWithoutDriversSpawnsNothing) {
    AddRound({}, 0.5f);
    StartCopScene();
    Frames(4, 0.25f);
    EXPECT_EQ(m_cars->carCount(), 0u);
    EXPECT_TRUE(m_log.Has("Invalid driver count, must be more one"));
}

// However a frame's steps fall, a car that appears in the frame in which the cop scene ends stands
// still with the cars still coming, and nothing spawns after it: over many seeds (spawn interval,
// frame rate, which frame ends the scene and from which step).
TEST_F(ActorsSpawner, ACarSpawnedInTheFrameTheCopSceneEndsFreezesWithTheOthers) {
    AddPlayer(glm::vec3(-6.0f, 0.0f, 0.0f));
    DriverScriptable& a = AddDriver(40);
    DriverScriptable& b = AddDriver(55);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        engine::Random::InitState(static_cast<int>(seed));
        const float dt = seed % 2 == 0 ? 1.0f / 60.0f : 1.0f / 30.0f;
        const float interval = 0.2f + 0.05f * static_cast<float>(random() % 6);
        AddRound({&a, &b}, interval);
        m_session.roundIndex = static_cast<int32_t>(m_rounds.size()) - 1;
        engine::GameObject* enderObject = engine::GameObject::Create("Ender");
        auto* ender = enderObject->AddComponent<CopSceneEnder>();
        ender->when = static_cast<CopSceneEnder::When>(random() % 3);
        StartCopScene();
        // End the scene on a frame in which a car spawns (most seeds) or a frame or two either side.
        const int spawnFrame = 1 + static_cast<int>(std::round(interval / dt)) * static_cast<int>(1 + random() % 4);
        ender->frame = spawnFrame + static_cast<int>(random() % 5 == 0 ? random() % 3 : 0);
        size_t carsAtEnd = 0;
        for (int frame = 0; frame < 200 && !ender->done; ++frame) {
            Frames(1, dt);
            carsAtEnd = m_cars->carCount();
        }
        ASSERT_TRUE(ender->done);
        EXPECT_FALSE(m_spawner->spawningEnabled());
        std::vector<std::pair<Car*, float>> coming;
        for (Car* car : m_cars->cars()) {
            if (car->transform().position().z > 0.0f) {
                coming.emplace_back(car, car->transform().position().z);
            }
        }
        Frames(30, dt);
        EXPECT_EQ(m_cars->carCount(), carsAtEnd) << "nothing spawns once the cop scene is over";
        for (const auto& [car, z] : coming) {
            EXPECT_FALSE(car->canMove()) << car->gameObject().name();
            EXPECT_FLOAT_EQ(car->transform().position().z, z) << car->gameObject().name();
        }
        // The next seed starts on an empty road with a fresh spawner.
        for (Car* car : m_cars->cars()) {
            m_world->Destroy(&car->gameObject());
        }
        m_world->Destroy(enderObject);
        m_world->Destroy(&m_spawner->gameObject());
        Frames(1, dt);
        m_spawner = engine::GameObject::Create("Spawner")->AddComponent<CarSpawner>();
    }
}
