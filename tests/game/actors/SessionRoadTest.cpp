// The road's actors on a started game session: the default road session reaches the real game
// manager, state controller and level manager.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/LayerMask.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarSpawn.h"
#include "game/actors/CarSpawnPoints.h"
#include "game/actors/CarSpawner.h"
#include "game/actors/CarsManager.h"
#include "game/actors/EmojisController.h"
#include "game/actors/Player.h"
#include "game/actors/PullOverPoint.h"
#include "game/actors/PullOverPoints.h"
#include "game/actors/SpawnPoints.h"
#include "game/session/RoadSession.h"
#include "tests/game/actors/RoadFixture.h"
#include "tests/game/session/SessionFixture.h"

namespace {

class ActorsSessionRoad : public session_tests::SessionFixture {
protected:
    // The base set-up comes first because the road types and drivers configured here build on the
    // session it prepares. Only templates, drivers and the layer mask are set here; the road
    // objects wait for BuildRoad, which the test calls once the session has started.
    void SetUp() override {
        SessionFixture::SetUp();
        actors_tests::RegisterRoadTypes();
        m_carTemplate = actors_tests::BuildCarTemplate("Car");
        // All four drivers point at the same template through a raw pointer, so m_carTemplate has
        // to stay alive for as long as a car may be spawned from one of these records.
        for (DriverScriptable* driver : {&m_innocent, &m_speeder, &m_robber, &m_nobody}) {
            driver->carModel = engine::TemplateRef("Test/Car", m_carTemplate.get());
            driver->speed = 30;
        }
        // The speeder gets 48 where the other three keep 30, so the drivers differ in speed as
        // well as in identity.
        m_speeder.speed = 48;
        m_assets.CarsLayer = engine::LayerMask::Layer(actors_tests::RoadFixture::CARS_LAYER);
    }

    // Builds the scene in dependency order: road systems, registries, lane markers and bays, the
    // player, and the spawner last. The closing two frames let the new components run before a
    // test looks at them.
    void BuildRoad() {
        actors_tests::InstallRoadSystems(world());
        auto road = engine::GameObject::CreateDetached("RoadActors");
        road->AddComponent<CarsManager>();
        road->AddComponent<CarSpawnPoints>();
        road->AddComponent<PullOverPoints>();
        road->AddComponent<SpawnPoints>();
        road->AddComponent<EmojisController>();
        // The raw pointer is taken before the owner is moved into the world. The move passes on
        // ownership but leaves the object at the same address, so the game manager's five fields
        // stay valid; each of them names this one object, which carries all five components.
        engine::GameObject* registries = road.get();
        gm().m_carsManager = registries;
        gm().m_carSpawnPoints = registries;
        gm().m_pullOverPoints = registries;
        gm().m_spawnPoints = registries;
        gm().m_emojisController = registries;
        world().AddRoot(std::move(road), world().activeScene());
        // Lane markers stand at x = 0, 6 and 12, all at z = 100, which puts spawned cars well
        // ahead of the player near z = 0.
        for (int lane = 0; lane < 3; ++lane) {
            const float x = static_cast<float>(lane) * 6.0f;
            auto marker = engine::GameObject::CreateDetached("Lane");
            marker->transform().SetPosition(glm::vec3(x, 0.0f, 100.0f));
            marker->AddComponent<CarSpawn>()->m_laneIdx = lane;
            world().AddRoot(std::move(marker), world().activeScene());
            // Each lane gets one player bay and one AI bay, six in all. Bays of the same kind
            // share a position across lanes, so only m_lane tells them apart.
            for (CharacterType type : {CharacterType::PLAYER, CharacterType::AI}) {
                auto bay = engine::GameObject::CreateDetached("Bay");
                bay->transform().SetPosition(type == CharacterType::PLAYER ? glm::vec3(-4.0f, 0.0f, 0.0f)
                                                                           : glm::vec3(-12.0f, 0.0f, 12.0f));
                auto* point = bay->AddComponent<PullOverPoint>();
                point->m_charType = type;
                point->m_lane = lane;
                world().AddRoot(std::move(bay), world().activeScene());
            }
        }
        m_player = actors_tests::BuildPlayer(world(), glm::vec3(-6.0f, 0.0f, 0.0f));
        engine::GameObject::Create("Spawner")->AddComponent<CarSpawner>();
        Seconds(2 * DT);
    }

    // Owned by the fixture and kept out of the world; the driver records refer to it without
    // owning it.
    std::unique_ptr<engine::GameObject> m_carTemplate;
    // Not owned: the player belongs to the world, and this stays null until BuildRoad has run.
    Player* m_player = nullptr;
};

} // namespace

TEST_F(ActorsSessionRoad, SpawnAndPullOverReachTheInvestigationThroughTheGameManager) {
    StartSession(1);
    BuildRoad();
    CarsManager* cars = RoadSession::Get().carsManager();
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(cars, gm().m_carsManager->GetComponent<CarsManager>());
    // BuildRoad does not assign the manager's player itself, so this match shows that the player
    // reached the manager by another route during the build.
    EXPECT_EQ(gm().player(), &m_player->gameObject());

    states().SetCopScene();
    // One frame in the cop scene is enough for the first car to appear.
    Seconds(DT);
    ASSERT_GE(cars->carCount(), 1u);
    Car* first = cars->cars().front();
    EXPECT_EQ(first->GetDriverDetails(), &m_innocent);
    EXPECT_TRUE(first->isFirstSpawnedCar());
    EXPECT_EQ(m_player->state(), Player::States::LASER) << "level 1 starts with the laser";

    // The second driver (the speeder) follows at the round's interval; wait until it is in reach.
    Car* speeder = nullptr;
    // The wait is capped at 400 frames so that a car that never arrives fails the assertion below
    // instead of hanging the test. The closest car can be null or still be the first driver's,
    // hence both checks before its z is compared with 28.
    for (int i = 0; i < 400 && speeder == nullptr; ++i) {
        Seconds(DT);
        Car* closest = cars->GetClosestCar(m_player->transform().position());
        if (closest != nullptr && closest->GetDriverDetails() == &m_speeder &&
            closest->transform().position().z < 28.0f) {
            speeder = closest;
        }
    }
    ASSERT_NE(speeder, nullptr);
    // The button is simulated by its event alone; the test neither names the car nor changes the
    // state, so both must follow from the listeners.
    GameplayEvents::SendPullOverButtonPressed();
    for (int i = 0; i < 200 && states().GetCurrentState() != GameStates::INVESTIGATION_SCENE; ++i) {
        Seconds(DT);
    }
    ASSERT_EQ(states().GetCurrentState(), GameStates::INVESTIGATION_SCENE);
    EXPECT_EQ(speeder->state(), Car::States::INVESTIGATION);
    // The game manager reports the driver record while the road session reports the car itself, so
    // the two checks compare different kinds of object for the same stop.
    EXPECT_EQ(gm().GetInteractedCar(), &m_speeder);
    EXPECT_EQ(RoadSession::Get().interactedCar(), speeder);
    EXPECT_EQ(RoadSession::Get().emojisController()->action(), RoundResults::PULLED_OVER);
}
