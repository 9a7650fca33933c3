// The shipped game booted in-process from the build's content, headless, the way the runner starts
// it: the Boot scene's bootstrap wakes the game scene, the game manager loads the level's road and puts
// the start screen up, and a finger on the screen (pointer events through the UI event system: the
// screens' buttons and the touch area) plays day one's first round from the first car to its
// investigation, tutorials included.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/glm.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/gameplay/SceneHandler/SceneHandler.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarSpawnPoints.h"
#include "game/actors/CarsManager.h"
#include "game/actors/LaptopController.h"
#include "game/actors/LaserBeam.h"
#include "game/actors/Player.h"
#include "game/actors/PullOverPoints.h"
#include "game/actors/SirensController.h"
#include "game/actors/SpawnPoint.h"
#include "game/actors/SpawnPoints.h"
#include "game/camera/CameraManager.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/session/LevelManager.h"
#include "game/session/SceneController.h"
#include "tests/content/StageFixture.h"
#include "ui/TargetCarUI.h"

namespace {

using namespace stage_tests;

// Boots a new game for each test, after the base set-up has registered the content types and
// subscribed to the state changes. The tests start as soon as the Boot scene is loaded, so they
// wait for the INTRO state themselves where they need it.
class StageRound : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Boot();
    }
};

} // namespace

// Checks the layout by how the lanes, bays and start point lie relative to one another, not by
// fixed coordinates, so the road may be moved or widened as long as those relations hold.
TEST_F(StageRound, TheLevelsRoadLoadsItsLanesBaysAndStartPointAndFramesTheRoadside) {
    ASSERT_TRUE(StepUntil([&] { return Announced(GameStates::INTRO); }, 30));
    const auto* handler = ZBGameplay::SceneHandler::Instance();
    ASSERT_EQ(handler->GetAllRootsForStage(0).size(), 1u) << "level 0 loads one road scene";
    ASSERT_NE(m_world->FindByPath("Road01"), nullptr);

    const CarSpawnPoints& lanes = *gm().carSpawnPoints()->GetComponent<CarSpawnPoints>();
    const PullOverPoints& bays = *gm().pullOverPoints()->GetComponent<PullOverPoints>();
    ASSERT_EQ(lanes.GetSpawnPointsCount(), 3);
    const glm::vec3 start =
        gm().spawnPoints()->GetComponent<SpawnPoints>()->GetSpawnPoint(CharacterID::PLAYER)->transform().position();
    // Far below any lane's x, so the first lane passes and each later one is measured against its
    // left neighbour.
    float previousX = -1e9f;
    for (int32_t lane = 0; lane < lanes.GetSpawnPointsCount(); ++lane) {
        SCOPED_TRACE(lane);
        const glm::vec3 entry = lanes.GetSpawnPointPosition(lane);
        EXPECT_GT(entry.x, previousX) << "lanes run left to right, so a lane change goes to the next lane";
        previousX = entry.x;
        EXPECT_GT(entry.z, 80.0f) << "cars enter far up the road";
        const glm::vec3 playerBay = bays.GetPullOverPointForLane(CharacterType::PLAYER, lane);
        const glm::vec3 aiBay = bays.GetPullOverPointForLane(CharacterType::AI, lane);
        EXPECT_NE(playerBay, glm::vec3(0.0f));
        EXPECT_NE(aiBay, glm::vec3(0.0f));
        EXPECT_NEAR(playerBay.x, entry.x, 1.0f) << "the patrol car blocks the target's lane";
        // Lane 0 is the leftmost, so its x marks the road's edge for every lane: with lane 0 at x
        // = -3, each AI bay has to lie left of -5.
        EXPECT_LT(aiBay.x, lanes.GetSpawnPointPosition(0).x - 2.0f) << "the stopped car waits off the road";
        EXPECT_GT(aiBay.z, start.z) << "ahead of the patrol car's start";
    }
    EXPECT_LT(start.x, lanes.GetSpawnPointPosition(0).x - 2.0f) << "the patrol car waits on the shoulder";
    // Compared exactly, without a tolerance: the patrol car is put on the start point and must not
    // have moved while the start screen is up.
    EXPECT_EQ(player().transform().position(), start);
    EXPECT_EQ(player().state(), Player::States::IDLE) << "day one's first round waits for the scan button";

    const CameraManager& rig = *CameraManager::Instance();
    EXPECT_EQ(rig.m_rotatedCamera->m_priority, CameraManager::ACTIVE_CAMERA_PRIORITY);
    // The priority alone does not show which camera is live. The brain gets a frame to make its
    // choice before it is asked.
    Frame();
    const auto* brain = m_world->FindObjectOfType<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera(), rig.m_rotatedCamera.Get());
}

TEST_F(StageRound, TheRealSpawnerScalesItsFirstCarInAndTheCarDrivesDownItsLane) {
    StartRound();
    // Only a few frames are allowed, so that the car is caught while it is still growing and the
    // scale check below means something.
    ASSERT_TRUE(StepUntil([&] { return cars().carCount() > 0; }, 5));
    Car* car = cars().cars().front();
    const DriverScriptable* driver = car->GetDriverDetails();
    ASSERT_NE(driver, nullptr);
    // Compares pointers: the car has to carry the very driver object the round lists first, not a
    // copy or a random pick.
    EXPECT_EQ(driver, gm().levelManager()->GetCurrentRoundData()->drivers.front()) << "authored order";
    EXPECT_TRUE(car->isFirstSpawnedCar());
    EXPECT_LT(car->transform().localScale().x, 0.5f) << "it grows from nothing";
    const glm::vec3 first = car->transform().position();
    const float laneX = gm().carSpawnPoints()->GetComponent<CarSpawnPoints>()->GetSpawnPointPosition(car->lane()).x;
    EXPECT_FLOAT_EQ(first.x, laneX);

    float gameTime = 0.0f; // the scan-button tutorial eases the game towards a stop meanwhile
    for (int i = 0; i < 30; ++i) {
        Frame();
        // Added up frame by frame because the slowdown changes the length of each frame in game
        // time. Taking 30 frames as half a second would overstate the distance driven.
        gameTime += engine::Time::deltaTime();
    }
    // Thirty frames are 0.5 s of real time, enough for the 0.35 s of growth even though game time
    // runs slower meanwhile.
    EXPECT_FLOAT_EQ(car->transform().localScale().x, 1.0f) << "full size after 0.35 s (real time)";
    const glm::vec3 later = car->transform().position();
    // Works out the speed from the driver's data and the config instead of reading it back from
    // the car, so a change in how the car applies either of them shows up here.
    const float worldSpeed =
        static_cast<float>(driver->speed) / Car::SPEED_MULTIPLIER * GameplayConfig::Instance()->speedMultiplier;
    EXPECT_GT(gameTime, 0.0f);
    // Cars drive towards smaller z, so the distance is the first z less the later one. The
    // tolerance is what the car covers in two full frames, which leaves room for when in a frame
    // the position was read.
    EXPECT_NEAR(first.z - later.z, worldSpeed * gameTime, worldSpeed * 2 * DT) << "towards the player";
    EXPECT_FLOAT_EQ(later.x, laneX);
    EXPECT_EQ(car->state(), Car::States::MOVE_FORWARDS);

    // Near enough to scan, day one's first car is marked on the screen until its scan is done.
    const auto& marker = dynamic_cast<const TargetCarUI&>(*gm().m_targetCarIndicator);
    // Checked while the car is still far up the road; without it, a marker that followed the car
    // from the start would pass too.
    EXPECT_EQ(marker.followedCar(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return car->transform().position().z < Car::FORCE_SCAN_POSITION; }, 1200));
    // One more frame lets the marker react to the position that ended the wait.
    Frame();
    EXPECT_EQ(marker.followedCar(), &car->gameObject()) << "day one marks its first car";
    EXPECT_EQ(marker.transform().position(), car->transform().position());
}

// Plays the round in the order a player has to: the scan button arms the laser, the beam completes
// the scan, and only then does the pull-over button lead to the investigation. Each stage is
// asserted before the next, so a failure points at the step that broke.
TEST_F(StageRound, AFingerScansTheFirstCarAndPullsItOverIntoTheInvestigation) {
    StartRound();
    ASSERT_TRUE(StepUntil([&] { return cars().carCount() > 0; }, 5));
    Car* target = cars().cars().front();
    // The raw pointer is used throughout, but the car can be destroyed while frames run. This
    // reference is asserted after each long wait, before the pointer is touched again.
    engine::Ref<Car> targetRef(target);
    ASSERT_EQ(player().state(), Player::States::IDLE);
    EXPECT_FALSE(player().m_laptop->m_model->activeSelf()) << "the laptop shows only in the investigation";
    for (int i = 0; i < 30; ++i) {
        Frame(); // the game screen's intro
    }
    Tap(SCAN_BUTTON);
    // A further frame on top of the two that the tap itself runs, so that the player has taken up
    // the laser state before it is checked.
    Frame();
    ASSERT_EQ(player().state(), Player::States::LASER);

    FollowWithBeam(target);
    ASSERT_TRUE(targetRef);
    EXPECT_FALSE(target->CanScan()) << "a second of beam completes the scan";
    EXPECT_TRUE(target->m_speedText->gameObject().activeSelf()) << "the number shows";
    // The driver is 18 over the limit, which has to give the worst of the speed colours and not
    // the middle one.
    EXPECT_EQ(target->m_speedFillImage->color(), target->m_badSpeedColour) << "48 on a 30 road";

    // The beam is drawn as a line from the gun to the car.
    engine::DrawList list;
    engine::SceneRenderer::Build(*m_world, list);
    // Exactly one line: the beam is the only thing in the scene drawn this way, so a second would
    // be a stray renderer or a beam drawn twice.
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines[0].points.front(), player().m_laserStartPos->transform().position());

    // The pull-over tutorial holds the faulty car once it is 35 away; the button lets it go.
    ASSERT_TRUE(StepUntil([&] { return gm().m_showedPulloverFTUE; }, 600));
    ASSERT_TRUE(targetRef);
    EXPECT_LE(target->transform().position().z, Car::PULL_OVER_FTUE_TRIGGER);
    // Gives the pull-over button half a second to come up before it is tapped.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    Tap(PULL_OVER_BUTTON);
    ASSERT_TRUE(StepUntil([&] { return state() == GameStates::INVESTIGATION_SCENE; }, 600));
    ASSERT_TRUE(targetRef);
    EXPECT_EQ(target->state(), Car::States::INVESTIGATION);
    // The interacted car is known by its driver record, not by the car object, so the two driver
    // pointers are compared.
    EXPECT_EQ(gm().GetInteractedCar(), target->GetDriverDetails());
    EXPECT_FALSE(Announced(GameStates::ROUND_FAILED));
    EXPECT_TRUE(player().m_laptop->m_model->activeSelf()) << "the laptop comes up";
    EXPECT_EQ(CameraManager::Instance()->m_investigationCamera->m_priority, CameraManager::ACTIVE_CAMERA_PRIORITY);
    // The same list is built again and has to come back without the earlier line, so this also
    // relies on Build() starting from an empty list.
    engine::SceneRenderer::Build(*m_world, list);
    EXPECT_TRUE(list.lines.empty()) << "no beam in the investigation";
}

TEST_F(StageRound, BootWiresTheGameManagerCameraRigAndPlayer) {
    Frame();
    GameManager& manager = gm();
    // Asking for the instance can produce a temporary object when none was authored, so a pointer
    // that is not null proves nothing about the scene.
    EXPECT_FALSE(manager.isTemporaryInstance()) << "the authored manager, not one made from nothing";
    EXPECT_TRUE(manager.m_sceneController && manager.m_stateController && manager.m_levelManager &&
                manager.m_spawnPoints && manager.m_carSpawnPoints && manager.m_pullOverPoints &&
                manager.m_carsManager && manager.m_emojisController && manager.m_player &&
                manager.m_targetCarIndicator);
    const engine::Transform* markerLabel = manager.m_targetCarIndicator->transform().Find("Marker");
    ASSERT_NE(markerLabel, nullptr);
    const auto* markerCanvas = markerLabel->gameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(markerCanvas, nullptr);
    EXPECT_FALSE(markerCanvas->isScreenSpace()) << "the first-car marker rides over the car in the world";
    EXPECT_FALSE(ZBGameplay::SceneHandler::Instance()->isTemporaryInstance());

    const CameraManager* rig = CameraManager::Instance();
    ASSERT_FALSE(rig->isTemporaryInstance());
    // A set drops repeated pointers, so seven entries mean that no camera was assigned to two
    // roles. One unassigned camera would still count as an entry, six cameras and a null making
    // seven, which is why null is looked for separately.
    std::set<const engine::VirtualCamera*> cameras = {rig->m_rotatedCamera.Get(),      rig->m_straightCamera.Get(),
                                                      rig->m_rightRotatedCamera.Get(), rig->m_investigationCamera.Get(),
                                                      rig->m_crashedCamera.Get(),      rig->m_escapedTargetCamera.Get(),
                                                      rig->m_skidCamera.Get()};
    EXPECT_EQ(cameras.size(), 7u) << "seven different cameras";
    EXPECT_EQ(cameras.count(nullptr), 0u);
    EXPECT_NE(rig->m_crashedCamera->gameObject().GetComponent<engine::CameraNoise>(), nullptr) << "for the shake";

    const Player& cop = player();
    // The layer is looked up by name, so this check follows a renumbering of the layer table.
    EXPECT_EQ(cop.gameObject().layer(), engine::Layers::NameToLayer("Player"));
    ASSERT_TRUE(cop.m_lineRenderer && cop.m_laserStartPos && cop.m_agent && cop.m_laptop && cop.m_sirens &&
                cop.m_skidTrails);
    EXPECT_NE(cop.m_lineRenderer->gameObject().GetComponent<engine::LineRenderer>(), nullptr) << "the beam is drawn";
    ASSERT_TRUE(cop.m_sirens->m_animator);
    ASSERT_TRUE(cop.m_laptop->m_model && cop.m_laptop->m_cameraTransform);
    const auto* body = cop.gameObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    // Without enough drag a body that is pushed keeps sliding and turning, and whatever waits for
    // it to stop would not go on.
    EXPECT_GE(body->m_drag, 2.0f) << "a crash comes to rest";
    EXPECT_GE(body->m_angularDrag, 2.0f);
}

// Sends the button's event directly while the start screen is still up, so it tests the strip by
// itself, without a round, a chase or the button's own unlocking.
TEST_F(StageRound, TheSpikesButtonShootsTheStripAcrossEveryLane) {
    ASSERT_TRUE(StepUntil([&] { return Announced(GameStates::INTRO); }, 30));
    Frame();
    engine::GameObject* strip = nullptr;
    m_world->ForEachObject(true, [&strip](engine::GameObject& o) {
        if (o.tag() == "Spikes") {
            strip = &o;
        }
        // Returning false ends the walk at the first object with the tag.
        return strip == nullptr;
    });
    ASSERT_NE(strip, nullptr);
    const CarSpawnPoints& lanes = *gm().carSpawnPoints()->GetComponent<CarSpawnPoints>();
    const float left = lanes.GetSpawnPointPosition(0).x;
    const float right = lanes.GetSpawnPointPosition(lanes.GetSpawnPointsCount() - 1).x;
    const auto* box = strip->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // Reads the strip's position on every call, so the same test serves before and after the shot.
    // With the centre at x = 0 and a box 6 wide, 2.9 is covered and 3 is not. The size is used as
    // it stands, without the object's scale.
    auto covers = [&](float x) {
        const float centre = strip->transform().position().x;
        return std::abs(x - centre) < box->m_size.x * 0.5f;
    };
    EXPECT_FALSE(covers(left) || covers(right)) << "off the road until laid";
    GameplayEvents::SendSpikesButtonPressed();
    // Forty frames, about two thirds of a second, for the strip to shoot out and settle.
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    // Reaching 1 beyond the middle of both outer lanes is enough to prove the lanes between them
    // covered too, since the box is one unbroken span.
    EXPECT_TRUE(covers(left - 1.0f) && covers(right + 1.0f)) << "across every lane";
}
