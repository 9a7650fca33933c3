/*
 * Tests the patrol car's side of a round: aiming the laser by dragging, scanning, pulling out
 * after a car, crashing, the laptop and the tutorial start. Input tests feed pointer positions
 * through the engine's input and the touch area; the others send gameplay events and let frames
 * run until the player's state follows. The player stands beside the road at z 0 and cars come
 * from larger z. Many tests freeze game time, because aiming and scanning go on without it while
 * cars keep their places.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "framework/gameplay/TouchArea.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarsManager.h"
#include "game/actors/LaptopController.h"
#include "game/actors/LaserBeam.h"
#include "game/actors/Player.h"
#include "game/camera/CameraManager.h"
#include "tests/game/actors/RoadFixture.h"

using actors_tests::BusRecorder;
using actors_tests::HapticType;
using actors_tests::RoadFixture;
using PressType = ZBGameplay::PressType;

namespace {

// Adds a player, a touch area and three lanes to the road. Each test begins with the player
// already set up.
class ActorsPlayer : public RoadFixture {
protected:
    static constexpr glm::vec3 PLAYER_POS{-6.0f, 0.0f, 0.0f};

    void SetUp() override {
        RoadFixture::SetUp();
        AddLanes(3);
        m_player = AddPlayer(PLAYER_POS);
        engine::GameObject* areaObject = engine::GameObject::Create("TouchArea");
        m_area = areaObject->AddComponent<ZBGameplay::TouchArea>();
        Frames(1);
        // A frame runs before Setup so that the new objects have started, and another after it so
        // that the player has entered its first state when a test begins.
        m_player->Setup();
        Frames(1);
    }

    // One frame with the pointer at `pixels`; `press` sends the touch area's press or release first.
    void Pointer(glm::vec2 pixels, std::optional<PressType> press = std::nullopt) {
        // The input is changed first and BeginFrame makes it current, so the touch area's handler
        // and the player's update see the new pointer. With no `press` neither comparison holds
        // and the pointer just moves. A release carries no position, so `pixels` has no effect
        // then.
        if (press == PressType::UP) {
            engine::Input::PointerUp();
        } else if (press == PressType::DOWN) {
            engine::Input::PointerDown(pixels);
        } else {
            engine::Input::PointerMove(pixels);
        }
        engine::Input::BeginFrame();
        if (press == PressType::DOWN) {
            m_area->OnPointerDown({});
        } else if (press == PressType::UP) {
            m_area->OnPointerUp({});
        }
        Frames(1);
    }

    float LaserYaw() const {
        // Euler angles may come back as 0 to 360, so values above 180 are shifted to compare with
        // the signed laser angle: 285 becomes -75.
        float yaw = engine::EulerAngles(m_player->m_laserStartPos->transform().rotation()).y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }

    Player* m_player = nullptr;
    ZBGameplay::TouchArea* m_area = nullptr;
};

} // namespace

TEST_F(ActorsPlayer, DragTurnsTheLaserWithinItsLimitsWhileGameTimeIsStopped) {
    ASSERT_EQ(m_player->state(), Player::States::LASER);
    EXPECT_FLOAT_EQ(m_player->laserAngle(), -75.0f);
    EXPECT_TRUE(m_player->m_lineRenderer->visible());
    engine::Time::SetTimeScale(0.0f); // the aim follows the finger, not game time
    // The first press only sets the starting point of the drag; it also takes the scanner hint
    // down.
    Pointer({500.0f, 1000.0f}, PressType::DOWN);
    EXPECT_EQ(m_session.hideScannerFTUE, 1);
    // 10 px right on a 1000 px wide screen: 0.01 × 50° = 0.5°.
    Pointer({510.0f, 1000.0f});
    EXPECT_NEAR(m_player->laserAngle(), -74.5f, 1e-3f);
    // 20 px up on a 2000 px tall screen turns the other way by the same amount.
    Pointer({510.0f, 1020.0f});
    EXPECT_NEAR(m_player->laserAngle(), -75.0f, 1e-3f);
    EXPECT_NEAR(LaserYaw(), -75.0f, 1e-2f);

    // A full screen's width to the right is 50°: twice reaches the +20° limit, a third changes nothing.
    for (int i = 0; i < 3; ++i) {
        // The finger is lifted before it returns to the left edge, since dragging it back would
        // undo the turn. The angle goes from -75 to -25, then would reach 25 but stops at 20, and
        // stays there.
        Pointer({0.0f, 1000.0f}, PressType::UP);
        Pointer({0.0f, 1000.0f}, PressType::DOWN);
        Pointer({1000.0f, 1000.0f});
    }
    EXPECT_FLOAT_EQ(m_player->laserAngle(), 20.0f);
    EXPECT_NEAR(LaserYaw(), 20.0f, 1e-2f);

    // Lifting and touching elsewhere does not make the beam jump.
    Pointer({1000.0f, 1000.0f}, PressType::UP);
    Pointer({100.0f, 1900.0f}, PressType::DOWN);
    EXPECT_FLOAT_EQ(m_player->laserAngle(), 20.0f);
    Pointer({90.0f, 1900.0f});
    EXPECT_NEAR(m_player->laserAngle(), 19.5f, 1e-3f);
    Pointer({90.0f, 1900.0f}, PressType::UP);
    // A released pointer turns nothing.
    const float angle = m_player->laserAngle();
    // The pointer moves far across the screen after the release, so a drag still being tracked
    // would show clearly in the angle.
    Pointer({800.0f, 100.0f});
    EXPECT_FLOAT_EQ(m_player->laserAngle(), angle);
}

TEST_F(ActorsPlayer, OneDragTurnsTheBeamAsFarAtThirtySixtyAndAHundredFortyFourFramesPerSecond) {
    // A 270 px drag to the right over one second of a 1000 px wide screen, fed at three fixed steps.
    // At 60 frames per second it turns as it always did: 0.27 screen widths × 50° = 13.5°.
    const float expected = -75.0f + 0.27f * Player::LASER_DRAG_GAIN;
    // The worked figures hold only for a gain of 50. With it the expected angle is -75 + 13.5 =
    // -61.5 at each frame rate.
    ASSERT_NEAR(Player::LASER_DRAG_GAIN, 50.0f, 1e-4f);
    for (const int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        const float dt = 1.0f / static_cast<float>(fps);
        // Back to -75, so that the turns of the three passes do not add up.
        m_player->ResetLaserRotation();
        Pointer({300.0f, 1000.0f}, PressType::DOWN);
        for (int frame = 1; frame <= fps; ++frame) {
            // The position is worked out from the frame number, so the last frame ends on 570 px
            // at each rate: steps of 9 px at 30 frames per second and 1.875 px at 144. Pointer()
            // is not used because it runs a frame of the default length.
            engine::Input::PointerMove(
                {300.0f + 270.0f * static_cast<float>(frame) / static_cast<float>(fps), 1000.0f});
            engine::Input::BeginFrame();
            Frames(1, dt);
        }
        EXPECT_NEAR(m_player->laserAngle(), expected, 1e-3f);
        EXPECT_NEAR(LaserYaw(), expected, 1e-2f);
        Pointer({570.0f, 1000.0f}, PressType::UP);
    }
}

TEST_F(ActorsPlayer, AngleStopsAtMinusNinety) {
    engine::Time::SetTimeScale(0.0f);
    Pointer({900.0f, 100.0f}, PressType::DOWN);
    for (int i = 1; i <= 20; ++i) {
        // Each step of 40 px to the left turns the beam by 2°. From -75 the limit of -90 is
        // reached in the eighth step, and the remaining twelve must not push it further.
        Pointer({900.0f - 40.0f * static_cast<float>(i), 100.0f});
    }
    EXPECT_FLOAT_EQ(m_player->laserAngle(), -90.0f);
    EXPECT_NEAR(LaserYaw(), -90.0f, 1e-2f);
}

TEST_F(ActorsPlayer, LaserScansTheFirstCarOnItsLineOnly) {
    engine::Time::SetTimeScale(0.0f);
    // The beam runs along the right axis of its start point, so cars placed at multiples of that
    // vector stand exactly on its line.
    const glm::vec3 origin = m_player->m_laserStartPos->transform().position();
    const glm::vec3 right = m_player->m_laserStartPos->transform().right();
    Frames(1);
    EXPECT_NEAR(glm::distance(m_player->m_lineRenderer->GetPosition(1), origin), 200.0f, 1e-3f)
        << "nothing on the line: the beam is 200 long";

    Car* nearCar = PlaceCar(AddDriver(40), 0, origin + right * 30.0f);
    Car* farCar = PlaceCar(AddDriver(40), 1, origin + right * 60.0f);
    // The cars have just been placed, so their colliders are brought up to date before the beam is
    // cast against them.
    engine::Physics::SyncTransforms();
    Frames(5);
    EXPECT_GT(nearCar->timeScanning(), 0.0f);
    EXPECT_FLOAT_EQ(farCar->timeScanning(), 0.0f);
    const float beam = glm::distance(m_player->m_lineRenderer->GetPosition(1), origin);
    // The beam ends where it meets the near car's collider, a little before the car's centre at
    // 30, and so never gets to the far car at 60.
    EXPECT_GT(beam, 25.0f);
    EXPECT_LT(beam, 30.0f);
    ASSERT_TRUE(StepUntil([&] { return !nearCar->CanScan(); }, 70));
}

TEST_F(ActorsPlayer, PullOverDistanceWindowOnArrival) {
    struct Case {
        float distance;
        Player::States player;
        Car::States car;
    };
    // The window runs from 5 to 35 units with both ends included. A nearer car drives on while the
    // patrol car stays pulled out; a farther one flees and counts as having evaded.
    const Case cases[] = {
        {4.9f, Player::States::PULLING_OUT, Car::States::MOVE_FORWARDS},
        {5.0f, Player::States::PULLING_BACK, Car::States::PULL_OVER},
        {20.0f, Player::States::PULLING_BACK, Car::States::PULL_OVER},
        {35.0f, Player::States::PULLING_BACK, Car::States::PULL_OVER},
        {35.1f, Player::States::EVADED, Car::States::ESCAPE},
    };
    // The player's bay is where it stands, so it has arrived on the first frame; game time stands
    // still so that nothing moves while the distance is measured.
    AddBay(CharacterType::PLAYER, 0, PLAYER_POS);
    AddBay(CharacterType::AI, 0, glm::vec3(-12.0f, 0.0f, 10.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance));
        // Each case starts from a fresh setup with game time running. The time is stopped before
        // the car is placed, so the distance stays exactly as given.
        m_player->Setup();
        Frames(1);
        engine::Time::SetTimeScale(0.0f);
        Car* car = PlaceCar(AddDriver(30), 0, PLAYER_POS + glm::vec3(0.0f, 0.0f, c.distance));
        Frames(1);
        GameplayEvents::SendPullOverButtonPressed();
        Frames(2);
        EXPECT_EQ(m_player->state(), c.player);
        // The player decides first and the car changes its state after that, so the car is checked
        // two frames later.
        Frames(2);
        EXPECT_EQ(car->state(), c.car);
        if (c.player == Player::States::PULLING_BACK) {
            // Standing level with the target, the patrol car has pulled back at once.
            EXPECT_EQ(m_player->state(), Player::States::STOPPED);
        }
        EXPECT_EQ(m_player->carPullingOver(), car);
        // Even the car that flees has not lost the round yet; that happens only when it reaches
        // the road's end.
        EXPECT_TRUE(m_session.roundFailures.empty());
        engine::Time::SetTimeScale(1.0f);
        m_cars->UnRegisterCar(car);
        Frames(1);
    }
}

TEST_F(ActorsPlayer, PullOverWithNoApproachingCarLosesTheRoundAtOnce) {
    DriverScriptable& passedDriver = AddDriver(30);
    // The 6 added here cancels the player's x of -6, so the car stands in the middle of lane 2. At
    // z -20 it has already passed and cannot be a target.
    PlaceCar(passedDriver, 2, PLAYER_POS + glm::vec3(LaneX(2) + 6.0f, 0.0f, -20.0f));
    AddBay(CharacterType::PLAYER, 2, PLAYER_POS + glm::vec3(0.0f, 0.0f, -5.0f));
    Frames(1);
    GameplayEvents::SendPullOverButtonPressed();
    Frames(1);
    EXPECT_EQ(m_player->state(), Player::States::PULLING_OUT);
    ASSERT_EQ(m_session.roundFailures.size(), 1u);
    EXPECT_EQ(m_session.roundFailures[0].result, RoundResults::ESCAPED);
    // With no car to chase the next round follows after 1 s, not after the 2.5 s of a car that
    // fled to the road's end.
    EXPECT_FLOAT_EQ(m_session.roundFailures[0].nextRoundDelay, 1.0f);
    EXPECT_EQ(m_session.roundFailures[0].driver, &passedDriver);
    EXPECT_TRUE(m_log.HasContaining("Dist: "));
    // It still drives out to the bay of the last lane used.
    EXPECT_EQ(m_player->m_agent->destination(), PLAYER_POS + glm::vec3(0.0f, 0.0f, -5.0f));
}

TEST_F(ActorsPlayer, CarRunningIntoThePatrolCarCrashesBothAndHandsOverAtRest) {
    BusRecorder bus;
    // The car is placed at the player's own x, 15 units up the road, so that it runs straight into
    // the patrol car.
    Car* car = PlaceCar(AddDriver(30), 0, PLAYER_POS + glm::vec3(0.0f, 0.0f, 15.0f));
    ASSERT_TRUE(StepUntil([&] { return bus.playerCrashed > 0; }, 120));
    EXPECT_EQ(bus.playerCrashed, 1);
    EXPECT_GE(bus.copSceneFinished, 1);
    EXPECT_EQ(HapticCount(HapticType::HEAVY), 1);
    EXPECT_TRUE(m_log.Has("Hit other car"));
    ASSERT_FALSE(bus.emojis.empty());
    EXPECT_EQ(bus.emojis.back().first, RoundResults::CRASHED_INTO);
    EXPECT_GT(CameraManager::Instance()->shakeTimeLeft(), 0.0f);
    // Both bodies turned solid and dynamic.
    EXPECT_FALSE(car->GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_FALSE(car->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(m_player->GetComponent<engine::BoxCollider>()->isTrigger());
    // The contact itself makes the bodies solid and sends the events; the states are checked after
    // one more frame.
    Frames(1);
    EXPECT_EQ(m_player->state(), Player::States::CRASHED);
    EXPECT_EQ(car->state(), Car::States::COLLIDED);
    EXPECT_EQ(m_session.interactedCar(), car);

    // A second touch while crashed does nothing.
    m_player->OnTriggerEnter(*car->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(bus.playerCrashed, 1);

    // The car waits for the patrol car to stop, freezes it, then hands over after 0.25 s.
    ASSERT_TRUE(StepUntil([&] { return m_session.investigations == 1; }, 600));
    EXPECT_TRUE(m_player->GetComponent<engine::Rigidbody>()->isKinematic());
    // Two further seconds cover the hiding of the emoji and would show a second handover.
    Frames(120);
    EXPECT_EQ(m_session.investigations, 1);
    EXPECT_EQ(bus.hideEmoji, 1);
}

TEST_F(ActorsPlayer, TutorialRoundsStartWithoutTheBeam) {
    struct Case {
        int32_t level;
        int32_t roundsCompleted;
        Player::States start;
    };
    // The beam is held back only on levels 0 and 2 with no round completed. Level 1 or 3 starts
    // with it, and so does level 0 or 2 once a round has been completed.
    const Case cases[] = {
        {0, 0, Player::States::IDLE},  {2, 0, Player::States::IDLE},  {1, 0, Player::States::LASER},
        {0, 1, Player::States::LASER}, {3, 0, Player::States::LASER}, {2, 2, Player::States::LASER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.roundsCompleted));
        m_session.levelIndex = c.level;
        m_session.roundsCompleted = c.roundsCompleted;
        GameplayEvents::SendGameStateChangedEvent(GameStates::COP_SCENE);
        Frames(1);
        EXPECT_EQ(m_player->state(), c.start);
        EXPECT_EQ(m_player->m_lineRenderer->visible(), c.start == Player::States::LASER);
        // A new cop scene puts the beam at its starting angle in either kind of round.
        EXPECT_FLOAT_EQ(m_player->laserAngle(), -75.0f);
    }
    // In a tutorial round the scan button brings the laser.
    GameplayEvents::SendScanButtonPressed();
    Frames(1);
    EXPECT_EQ(m_player->state(), Player::States::LASER);
}

TEST_F(ActorsPlayer, TheLaptopIsOutOnlyForTheInvestigationAndItsVerdict) {
    engine::GameObject* model = m_player->m_laptop->m_model.Get();
    GameplayEvents::SendGameStateChangedEvent(GameStates::INVESTIGATION_SCENE);
    // No frame runs between the event and the check, so the laptop must react while the event is
    // being sent.
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FALSE(m_player->m_lineRenderer->visible());
    GameplayEvents::SendGameStateChangedEvent(GameStates::FINED);
    EXPECT_TRUE(model->activeSelf()) << "the verdict's feedback sits over the laptop";
    GameplayEvents::SendGameStateChangedEvent(GameStates::COP_SCENE);
    EXPECT_FALSE(model->activeSelf());
    // Not on the roof behind a radio message, the next day's start screen or a fresh round either.
    for (const GameStates next : {GameStates::MISSION_INTRO, GameStates::INTRO}) {
        // The laptop is brought out again for each state, so that there is something to put away.
        GameplayEvents::SendGameStateChangedEvent(GameStates::INVESTIGATION_SCENE);
        GameplayEvents::SendGameStateChangedEvent(next);
        EXPECT_FALSE(model->activeSelf()) << EnumName(next);
    }
    GameplayEvents::SendGameStateChangedEvent(GameStates::INVESTIGATION_SCENE);
    m_player->Setup();
    EXPECT_FALSE(model->activeSelf()) << "the round reset";
    GameplayEvents::SendSpikesButtonPressed();
    Frames(1);
    EXPECT_EQ(m_player->state(), Player::States::SPIKES);
    EXPECT_EQ(m_player->currentTool(), Player::TOOL_TYPES::SPIKES);
    EXPECT_FALSE(m_player->m_lineRenderer->visible());
}

TEST_F(ActorsPlayer, TargetThatLeavesTheRoadBeforeTheArrivalLosesTheRound) {
    // At speed 1 the patrol car needs about 30 s for the 30 units to its bay, so the car is off
    // the road long before it arrives.
    m_player->m_agent->SetSpeed(1.0f);
    AddBay(CharacterType::PLAYER, 0, PLAYER_POS + glm::vec3(0.0f, 0.0f, -30.0f));
    DriverScriptable& driver = AddDriver(40);
    Car* car = PlaceCar(driver, 0, glm::vec3(LaneX(0), 0.0f, 10.0f));
    engine::Ref<Car> ref = car;
    Frames(1);
    GameplayEvents::SendPullOverButtonPressed();
    Frames(1);
    ASSERT_EQ(m_player->carPullingOver(), car);
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 600));
    Frames(2);
    // The car never fled, so it reports no failure itself. This one comes from the player, which
    // noticed that its target had gone, and has the shorter delay of 1 s.
    ASSERT_EQ(m_session.roundFailures.size(), 1u);
    EXPECT_EQ(m_session.roundFailures[0].result, RoundResults::ESCAPED);
    EXPECT_EQ(m_session.roundFailures[0].driver, &driver);
    EXPECT_FLOAT_EQ(m_session.roundFailures[0].nextRoundDelay, 1.0f);
    EXPECT_EQ(m_player->state(), Player::States::STOPPED);
    // The player has stopped, and ten more frames must not report the lost target again.
    Frames(10);
    EXPECT_EQ(m_session.roundFailures.size(), 1u);
}
