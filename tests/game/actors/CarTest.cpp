/*
 * Drives cars down a simulated three-lane road and checks lane changes, laser scans, escapes, the
 * spike strip, pulling over and the tutorial triggers. Each test places a car with AddDriver and
 * PlaceCar, advances the world with Frames or StepUntil, then reads the result from the car, from
 * m_session, from the recorded haptics or from a BusRecorder. Cars travel towards falling z, so a
 * larger z means further back. A default frame is 1/60 s, which turns the frame counts into times.
 * A recorder has to exist before the action whose events it should count.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/UIAnimator.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarsManager.h"
#include "game/actors/EmojisController.h"
#include "game/camera/CameraManager.h"
#include "tests/game/actors/RoadFixture.h"

using actors_tests::BusRecorder;
using actors_tests::HapticType;
using actors_tests::RoadFixture;

namespace {

// Gives each test a road with lanes 0, 1 and 2, so lane 2 is the last lane and lane 0 has its free
// side at lane 1.
class ActorsCar : public RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        AddLanes(3);
    }

    // World units a car of `speed` covers in `seconds` of game time.
    float Distance(float speed, float seconds) const {
        return speed / Car::SPEED_MULTIPLIER * m_config.speedMultiplier * seconds;
    }

    // Lasers the car for `frames` frames.
    void Scan(Car* car, int frames) {
        // The loop ends as soon as the scan locks, so `frames` is only an upper limit: callers
        // pass 70 for a scan that needs about 60. ScanCar comes before the frame, so the frame
        // that follows already sees the laser on the car.
        for (int i = 0; i < frames && car->CanScan(); ++i) {
            car->ScanCar();
            Frames(1);
        }
    }
};

} // namespace

TEST_F(ActorsCar, FollowsTheSpeedOfTheCarAheadWhileBoxedInAndResumesItsOwnAfter) {
    // The follower starts 6 units behind a car half as fast, and the car beside it at the same z
    // blocks lane 1. With no way out it has to take over the speed of 20 instead of its own 40.
    Car* ahead = PlaceCar(AddDriver(20), 0, glm::vec3(LaneX(0), 0.0f, 60.0f));
    Car* follower = PlaceCar(AddDriver(40), 0, glm::vec3(LaneX(0), 0.0f, 66.0f));
    PlaceCar(AddDriver(20), 1, glm::vec3(LaneX(1), 0.0f, 66.0f));
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(follower->currentSpeed(), 20.0f) << "frame " << i;
    }
    EXPECT_FALSE(follower->isSwitchingLanes());
    EXPECT_EQ(follower->lane(), 0);

    // Only the car ahead is taken off the road; the neighbour still blocks lane 1. The return to
    // 40 therefore comes from the open road ahead and not from a lane change.
    m_cars->UnRegisterCar(ahead);
    Frames(3);
    EXPECT_FLOAT_EQ(follower->currentSpeed(), 40.0f);
}

TEST_F(ActorsCar, ChangesLaneOnceBehindASlowerCarWithAFreeSide) {
    // The same gap of 6 units as in the boxed-in case, but with lane 1 empty, so the follower may
    // go round.
    PlaceCar(AddDriver(20), 0, glm::vec3(LaneX(0), 0.0f, 60.0f));
    Car* follower = PlaceCar(AddDriver(40), 0, glm::vec3(LaneX(0), 0.0f, 66.0f));
    Frames(2);
    ASSERT_TRUE(follower->isSwitchingLanes());
    EXPECT_EQ(follower->lane(), 1);
    EXPECT_FLOAT_EQ(follower->currentSpeed(), 40.0f) << "a lane change keeps the speed";
    EXPECT_EQ(follower->m_animator->GetCurrentAnim(), Car::ANIM_SWITCHLANELEFT);
    // lane() already names the target lane while the body is still between the two, so code that
    // needs the real position must read the transform and not the lane index.
    const float midX = follower->transform().position().x;
    EXPECT_GT(midX, LaneX(0));
    EXPECT_LT(midX, LaneX(1));

    // 0.5 s of game time in all; no second change starts meanwhile.
    ASSERT_TRUE(StepUntil([&] { return !follower->isSwitchingLanes(); }, 40));
    EXPECT_EQ(follower->lane(), 1);
    EXPECT_FLOAT_EQ(follower->transform().position().x, LaneX(1));
    // Another 0.67 s gives the lane-change animation time to return to idle, and would show a
    // second change or a drift away from the lane's centre.
    Frames(40);
    EXPECT_EQ(follower->m_animator->GetCurrentAnim(), Car::ANIM_CARIDLE);
    EXPECT_EQ(follower->lane(), 1);
    EXPECT_FLOAT_EQ(follower->transform().position().x, LaneX(1));
}

TEST_F(ActorsCar, CarInTheLastLaneChangesToLaneZero) {
    PlaceCar(AddDriver(20), 2, glm::vec3(LaneX(2), 0.0f, 60.0f));
    Car* follower = PlaceCar(AddDriver(40), 2, glm::vec3(LaneX(2), 0.0f, 66.0f));
    // Lane 2 has no lane 3 beside it, so the target wraps round to lane 0. The lane is read as
    // soon as the change starts, and the position only once it has ended.
    ASSERT_TRUE(StepUntil([&] { return follower->isSwitchingLanes(); }, 5));
    EXPECT_EQ(follower->lane(), 0);
    ASSERT_TRUE(StepUntil([&] { return !follower->isSwitchingLanes(); }, 40));
    EXPECT_FLOAT_EQ(follower->transform().position().x, LaneX(0));
}

TEST_F(ActorsCar, ScanCompletesInRealTimeWhileGameTimeIsFrozen) {
    DriverScriptable& driver = AddDriver(45);
    driver.driverTypes = {CarType::FIRE};
    Car* car = PlaceCar(driver, 0, glm::vec3(LaneX(0), 0.0f, 40.0f));
    Frames(1);
    const glm::vec3 start = car->transform().position();
    // Before the laser touches the car the read-out is scaled to nothing and its text object is
    // inactive, yet the text already holds the driver's speed.
    EXPECT_FLOAT_EQ(car->m_speedIdentifier->transform().localScale().x, 0.0f);
    EXPECT_FALSE(car->m_speedText->gameObject().activeSelf());
    EXPECT_EQ(car->m_speedText->text(), "45");

    // From here the car cannot move, and progress can only come from unscaled time. A scan or
    // pop-in animation that used game time would never finish.
    engine::Time::SetTimeScale(0.0f);
    int frames = 0;
    // The limit of 70 frames makes a scan that never completes fail the checks below instead of
    // looping for ever.
    while (car->CanScan() && frames < 70) {
        car->ScanCar();
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(car->CanScan());
    // Sixty frames of 1/60 s add up to one second; the 61st allows for rounding in that sum.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    EXPECT_EQ(car->transform().position(), start) << "game time stood still";
    EXPECT_FLOAT_EQ(car->m_speedFillImage->fillAmount(), 1.0f);
    EXPECT_TRUE(car->m_speedText->gameObject().activeSelf());
    // The scan time must end on the configured duration, even if rounding makes the scan take one
    // frame more.
    EXPECT_FLOAT_EQ(car->timeScanning(), m_config.scanDuration);
    // Light ticks every 0.25 s while the ring fills, one medium pulse at the end.
    EXPECT_EQ(HapticCount(HapticType::LIGHT), 3);
    // The light ticks fall at 0.25, 0.5 and 0.75 s. The fourth quarter coincides with completion,
    // which gives the medium pulse and no fourth light one.
    EXPECT_EQ(HapticCount(HapticType::MEDIUM), 1);
    // The read-out popped in on real time too.
    EXPECT_FLOAT_EQ(car->m_speedIdentifier->transform().localScale().x, 1.0f);
}

TEST_F(ActorsCar, RingColourComparesTheCurrentSpeedWithTheRoundLimit) {
    // The steps lie at 5 and 10 over the limit, and both values belong to the higher colour. The
    // excess is not rounded first: 35 - 30.1 = 4.9 keeps the scanning colour, although it would
    // round to 5. A speed below the limit keeps that colour too.
    struct Case {
        float limit;
        int32_t speed;
        const char* colour;
    };
    const Case cases[] = {
        {30.1f, 35, "scanning"}, // 4.9 over
        {30.0f, 35, "medium"},   // 5 over
        {30.1f, 40, "medium"},   // 9.9 over
        {30.0f, 40, "bad"},      // 10 over
        {30.0f, 20, "scanning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " / " + std::to_string(c.speed));
        m_session.speedLimit = c.limit;
        Car* car = PlaceCar(AddDriver(c.speed), 0, glm::vec3(LaneX(0), 0.0f, 40.0f));
        Frames(1);
        // Game time stops only for the scan, so the car keeps its place. It runs again before the
        // assertion, which would otherwise leave the test early with time still frozen.
        engine::Time::SetTimeScale(0.0f);
        Scan(car, 70);
        engine::Time::SetTimeScale(1.0f);
        ASSERT_FALSE(car->CanScan());
        // The table holds names because the colours are fields of a car that is created only
        // inside the loop. A name other than "bad" or "medium" selects the scanning colour.
        const engine::Color expected = std::string(c.colour) == "bad"      ? car->m_badSpeedColour
                                       : std::string(c.colour) == "medium" ? car->m_medSpeedColour
                                                                           : car->m_scanningColour;
        EXPECT_EQ(car->m_speedFillImage->color(), expected);
        // The next case uses the same spot, so this car has to be gone first, or the new one would
        // share its place with it.
        m_cars->UnRegisterCar(car);
        Frames(1);
    }
}

TEST_F(ActorsCar, SecondScanOnlyShowsTheReadOutAgain) {
    m_session.speedLimit = 30.0f;
    // Starting at z 80 leaves enough road for the scan, the wait and the second scan, more than
    // four seconds of driving in all.
    Car* car = PlaceCar(AddDriver(45), 0, glm::vec3(LaneX(0), 0.0f, 80.0f));
    Frames(1);
    Scan(car, 70);
    ASSERT_FALSE(car->CanScan());
    // The colour settled by the first scan, at 45 against a limit of 30, is kept to show that the
    // second scan leaves it alone.
    const engine::Color colour = car->m_speedFillImage->color();
    // With the first scan's pulses cleared, a pulse found later can only come from the second one.
    m_haptics.clear();
    // Off the car until the read-out hides.
    Frames(160);
    EXPECT_EQ(car->m_canvasAnimator->GetCurrentAnim(), Car::ANIM_SPEEDTEXTIDLE);
    // Half a second on the car is long enough for a light tick at 0.25 s if the scan had started
    // over.
    for (int i = 0; i < 30; ++i) {
        car->ScanCar();
        Frames(1);
    }
    EXPECT_TRUE(m_haptics.empty());
    EXPECT_EQ(car->m_speedFillImage->color(), colour);
    EXPECT_FLOAT_EQ(car->timeScanning(), m_config.scanDuration);
    // The intro may or may not have ended by now, so both the intro and the idle state after it
    // count as shown.
    const std::string shown = car->m_canvasAnimator->GetCurrentAnim();
    EXPECT_TRUE(shown == Car::ANIM_SPEEDTEXTINTRO || shown == Car::ANIM_SPEEDTEXTACTIVEIDLE) << shown;
}

TEST_F(ActorsCar, ReadOutHidesAfterTheDisplayDurationUnlessTheLaserComesBack) {
    Car* car = PlaceCar(AddDriver(45), 0, glm::vec3(LaneX(0), 0.0f, 80.0f));
    Frames(1);
    Scan(car, 70);
    ASSERT_FALSE(car->CanScan());
    Frames(60); // 1 s off the car
    EXPECT_EQ(car->m_canvasAnimator->GetCurrentAnim(), Car::ANIM_SPEEDTEXTACTIVEIDLE);
    car->ScanCar(); // back on it: the hide timer starts again
    Frames(90);     // 1.5 s
    // By now 2.5 s have passed since the scan ended. Without the restart the read-out would have
    // gone after 2 s.
    EXPECT_EQ(car->m_canvasAnimator->GetCurrentAnim(), Car::ANIM_SPEEDTEXTACTIVEIDLE);
    Frames(40); // past 2 s since the laser left
    // 130 frames after the last ScanCar make about 2.17 s, so the closing animation may still be
    // playing; either state means the read-out is on its way out.
    const std::string hidden = car->m_canvasAnimator->GetCurrentAnim();
    EXPECT_TRUE(hidden == Car::ANIM_SPEEDTEXTOUTRO || hidden == Car::ANIM_SPEEDTEXTIDLE) << hidden;
}

TEST_F(ActorsCar, EscapeToTheRoadsEndFailsTheRoundOnceAndRemovesTheCar) {
    BusRecorder bus;
    // The controller starts with a pull-over and a fine, so the ESCAPED emoji expected below
    // proves that the escape replaces an action chosen earlier.
    m_emojis->SetAction(RoundResults::PULLED_OVER);
    m_emojis->SetInvestigationType(InvestigationType::FINE);
    DriverScriptable& driver = AddDriver(30, InvestigationType::FINE);
    Car* car = PlaceCar(driver, 0, glm::vec3(LaneX(0), 0.0f, 20.0f));
    // The reference turns false once the car has been destroyed. The raw pointer doesn't show this
    // and must not be used after that point.
    engine::Ref<Car> ref = car;
    Frames(1);
    car->Escape();
    Frames(1);
    EXPECT_EQ(car->state(), Car::States::ESCAPE);
    // The car leaves lane 0 for lane 1 as soon as it flees, in the same frame in which the event
    // goes out and the cop scene ends.
    EXPECT_EQ(car->lane(), 1);
    EXPECT_EQ(bus.escaped, 1);
    EXPECT_EQ(bus.copSceneFinished, 1);
    ASSERT_EQ(bus.emojis.size(), 1u);
    EXPECT_EQ(bus.emojis[0].first, RoundResults::ESCAPED) << "the escape is the last action";
    EXPECT_TRUE(CameraManager::Instance()->usingEscapedCamera());
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 600));
    ASSERT_EQ(m_session.roundFailures.size(), 1u);
    const auto& failure = m_session.roundFailures[0];
    EXPECT_EQ(failure.result, RoundResults::ESCAPED);
    EXPECT_FLOAT_EQ(failure.progress, m_config.escapedProgress);
    EXPECT_FLOAT_EQ(failure.nextRoundDelay, 2.5f);
    // Comparing addresses checks that the failure refers to this very driver and not to one with
    // equal values.
    EXPECT_EQ(failure.driver, &driver);
    EXPECT_EQ(m_cars->carCount(), 0u);
    // Ten more frames would reveal an event or a failure sent again after the car has gone.
    Frames(10);
    EXPECT_EQ(bus.escaped, 1);
    EXPECT_EQ(m_session.roundFailures.size(), 1u);
}

TEST_F(ActorsCar, FleeingCarIsInTheNextLaneWithinTheSwerveDistanceThenHeadsForTheRoadsEnd) {
    // The patrol car waits in the car's own lane; the car must be out of it long before it gets there.
    Car* car = PlaceCar(AddDriver(30), 1, glm::vec3(LaneX(1), 0.0f, 40.0f));
    engine::Ref<Car> ref = car;
    Frames(1);
    car->Escape();
    // z falls as the car drives, so the swerve distance is covered once z is at or below 40 minus
    // that distance.
    ASSERT_TRUE(StepUntil([&] { return car->transform().position().z <= 40.0f - Car::ESCAPE_SWERVE_DISTANCE; }, 300));
    // Within a quarter of the lane spacing the car counts as being in lane 2, although the
    // sideways move need not be quite finished.
    EXPECT_NEAR(car->transform().position().x, LaneX(2), 0.25f * LANE_SPACING);
    EXPECT_EQ(car->m_agent->destination().z, Car::ESCAPE_TARGET_Z) << "no stop at the swerve point";
    EXPECT_FLOAT_EQ(car->m_agent->destination().x, LaneX(2));
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 900));
    EXPECT_EQ(m_session.roundFailures.size(), 1u);
}

TEST_F(ActorsCar, DrivingPastTheRoadsEndRemovesTheCarAtTheEndOfTheFrame) {
    // One frame of driving at speed 35 carries the car from -49.9 over the end of the road, and it
    // must be gone within that same frame.
    Car* car = PlaceCar(AddDriver(35), 0, glm::vec3(LaneX(0), 0.0f, -49.9f));
    engine::Ref<Car> ref = car;
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(m_cars->carCount(), 0u);
    EXPECT_TRUE(m_session.roundFailures.empty()) << "only a fleeing car loses the round";
}

TEST_F(ActorsCar, FleeingCarOnTheSpikeStripSkidsAndHandsOverToTheInvestigation) {
    BusRecorder bus;
    m_emojis->SetAction(RoundResults::SPIKED);
    DriverScriptable& driver = AddDriver(30, InvestigationType::ARREST);
    Car* car = PlaceCar(driver, 0, glm::vec3(LaneX(0), 0.0f, 20.0f));
    // The strip lies in lane 1 because the fleeing car swerves there from lane 0. At z 0 it is 20
    // units ahead.
    AddSpikes(glm::vec3(LaneX(1), 0.0f, 0.0f));
    Frames(1);
    car->Escape();
    ASSERT_TRUE(StepUntil([&] { return car->state() == Car::States::SPIKED; }, 300));
    EXPECT_EQ(HapticCount(HapticType::HEAVY), 1);
    EXPECT_TRUE(car->m_skidTrails->activeSelf());
    EXPECT_EQ(m_session.interactedCar(), car);
    EXPECT_TRUE(CameraManager::Instance()->usingSkidCamera());
    ASSERT_FALSE(bus.emojis.empty());
    // The verdict in the pair comes from the driver, since the test set only the action. The
    // action is ESCAPED although SPIKED was set before: hitting the strip does not announce an
    // emoji of its own.
    EXPECT_EQ(bus.emojis.back(), std::make_pair(RoundResults::ESCAPED, InvestigationType::ARREST));
    EXPECT_EQ(m_emojis->investigation(), InvestigationType::ARREST);
    const float stoppedZ = car->transform().position().z;

    // The skid (0.5 s) and the 0.25 s hold.
    Frames(40);
    // 40 frames are 0.67 s, just short of the 0.75 s that skid and hold take together, so the
    // handover must not have happened yet.
    EXPECT_EQ(m_session.investigations, 0);
    ASSERT_TRUE(StepUntil([&] { return m_session.investigations == 1; }, 30));
    EXPECT_EQ(bus.hideEmoji, 0);
    // The emoji stays for about a second after the handover; 65 frames are 1.08 s.
    Frames(65);
    EXPECT_EQ(bus.hideEmoji, 1);
    EXPECT_EQ(m_session.investigations, 1);
    EXPECT_TRUE(m_session.roundFailures.empty()) << "it skidded instead of getting away";
    // The agent brakes to rest (30 u/s at 200 u/s²: about 2.3 units) instead of driving on.
    EXPECT_NEAR(car->transform().position().z, stoppedZ, 3.0f);
}

TEST_F(ActorsCar, PullsOverIntoItsBayAndHandsOverAfterTheHold) {
    BusRecorder bus;
    // Both bays belong to lane 0 but to different characters. The car has to stop at the AI bay at
    // x -10, as the distance check below shows, and not at the player's bay at x -4.
    AddBay(CharacterType::AI, 0, glm::vec3(-10.0f, 0.0f, 10.0f));
    AddBay(CharacterType::PLAYER, 0, glm::vec3(-4.0f, 0.0f, 10.0f));
    // The button press sets the controller's action to PULLED_OVER, which the car's emoji is then
    // announced with.
    GameplayEvents::SendPullOverButtonPressed();
    DriverScriptable& driver = AddDriver(30, InvestigationType::FINE);
    Car* car = PlaceCar(driver, 0, glm::vec3(LaneX(0), 0.0f, 30.0f));
    Frames(1);
    car->PullOver(0.0f);
    Frames(1);
    EXPECT_EQ(car->state(), Car::States::PULL_OVER);
    EXPECT_EQ(bus.copSceneFinished, 1);
    EXPECT_EQ(m_session.interactedCar(), car);
    ASSERT_EQ(bus.emojis.size(), 1u);
    EXPECT_EQ(bus.emojis[0], std::make_pair(RoundResults::PULLED_OVER, InvestigationType::FINE));
    ASSERT_TRUE(StepUntil([&] { return car->state() == Car::States::INVESTIGATION; }, 600));
    EXPECT_LE(glm::distance(car->transform().position(), glm::vec3(-10.0f, 0.0f, 10.0f)), 1.0f);
    Frames(85); // 1.42 s
    EXPECT_EQ(m_session.investigations, 0);
    // Ten more frames bring the wait to 95 frames or 1.58 s, so the handover lies between 1.42 and
    // 1.58 s after the car reached its bay.
    Frames(10);
    EXPECT_EQ(m_session.investigations, 1);
}

TEST_F(ActorsCar, ChasedCarPastThePlayerFailsTheMissionOnceHalfASecondLater) {
    AddPlayer(glm::vec3(-6.0f, 0.0f, 0.0f));
    Frames(1);
    Car* robber = PlaceCar(AddDriver(40), 0, glm::vec3(LaneX(0), 0.0f, 20.0f));
    robber->EnablePassedPlayerCheck();
    ASSERT_TRUE(StepUntil([&] { return robber->transform().position().z <= -5.0f; }, 300));
    Frames(1);
    EXPECT_EQ(m_session.missionFailures, 0);
    Frames(25); // 0.43 s
    EXPECT_EQ(m_session.missionFailures, 0);
    // 36 frames or 0.6 s have now passed, which puts the failure between 0.43 and 0.6 s. The
    // following second shows that it is not reported again.
    Frames(10);
    EXPECT_EQ(m_session.missionFailures, 1);
    Frames(60);
    EXPECT_EQ(m_session.missionFailures, 1);
}

TEST_F(ActorsCar, WhenTheCopSceneEndsCarsPastThePlayerDriveOnAndTheOthersStop) {
    AddPlayer(glm::vec3(-6.0f, 0.0f, 0.0f));
    // The player stands at z 0, so the car at -10 has already passed and the one at 30 is still
    // coming.
    Car* passed = PlaceCar(AddDriver(30), 0, glm::vec3(LaneX(0), 0.0f, -10.0f));
    Car* coming = PlaceCar(AddDriver(30), 1, glm::vec3(LaneX(1), 0.0f, 30.0f));
    Frames(2);
    GameplayEvents::SendCopSceneFinishedEvent();
    // Both positions are read before another frame runs, so the car that must stop is held to the
    // exact place where the event found it.
    const float passedZ = passed->transform().position().z;
    const float comingZ = coming->transform().position().z;
    Frames(30);
    EXPECT_TRUE(passed->canMove());
    EXPECT_LT(passed->transform().position().z, passedZ - 5.0f);
    EXPECT_FALSE(coming->canMove());
    EXPECT_FLOAT_EQ(coming->transform().position().z, comingZ);
}

TEST_F(ActorsCar, TutorialTriggersFollowTheRoadPositions) {
    DriverScriptable& faulty = AddDriver(30, InvestigationType::NONE, {CarType::BROKEN_EXHAUST});
    // From z 52 the car reaches the scan trigger a few frames later, then z 35 and z 30 in turn.
    // The checks must follow this order because the car only drives forwards.
    Car* car = PlaceCar(faulty, 0, glm::vec3(LaneX(0), 0.0f, 52.0f));
    car->SetFirstCarSpawned();
    // Only the fault prop of the driver's fault is shown.
    for (const auto& tag : car->m_carTags) {
        EXPECT_EQ(tag->gameObject().activeSelf(), tag->carTag() == CarType::BROKEN_EXHAUST);
    }
    Frames(1);
    EXPECT_EQ(m_session.scanCarFTUE, 0);
    ASSERT_TRUE(StepUntil([&] { return m_session.scanCarFTUE > 0; }, 10));
    EXPECT_EQ(m_session.targetCar, &car->transform());
    EXPECT_EQ(m_session.pulloverFTUE, 0);
    ASSERT_TRUE(StepUntil([&] { return car->transform().position().z <= 35.0f; }, 300));
    Frames(1);
    // The pull-over lesson points at the car's read-out: it waits for the car's scan to lock.
    EXPECT_EQ(m_session.pulloverFTUE, 0) << "not before the scan is done";
    // The spikes lesson depends on the position alone: it comes at z 30 while the scan is still
    // undone, unlike the pull-over lesson.
    EXPECT_EQ(m_session.spikesFTUE, 0);
    ASSERT_TRUE(StepUntil([&] { return car->transform().position().z <= 30.0f; }, 300));
    Frames(1);
    EXPECT_GT(m_session.spikesFTUE, 0);
    // A finished scan of the tutorial car takes the hint down and stops the target marker.
    BusRecorder bus;
    // The recorder was created just before this scan, so the one hide it counts belongs to the
    // scan's completion.
    Scan(car, 70);
    EXPECT_EQ(bus.hideFTUE, 1);
    // The marker request was repeated while the scan was open, so a count that stands still over
    // five frames shows that the requests have stopped.
    const int marks = m_session.scanCarFTUE;
    Frames(5);
    EXPECT_EQ(m_session.scanCarFTUE, marks);
    EXPECT_GT(m_session.pulloverFTUE, 0) << "once the speed has locked, the lesson comes";
}
