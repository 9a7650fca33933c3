/*
 * Runs tweens in a test world frame by frame and checks the values they set, when they complete
 * and what stops them. Most tests create a tween, step a fixed number of frames with a known delta
 * and compare recorded values or a transform with the expected time fraction. Setters and
 * callbacks write into locals of the test, which therefore have to outlive the tweens. Expected
 * counts rely on a running tween setting one value per frame, first in the frame after its
 * creation call. The last test uses worlds of its own to show that tweens belong to a world.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestWorld.h"

using engine::EaseType;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;

namespace {

// Gives each test a fresh world with the tween system installed before any tween is made.
class EngineTween : public testing_common::TestWorld {
protected:
    void SetUp() override {
        // The base has to run first, because Install needs the world it sets up.
        TestWorld::SetUp();
        Tween::Install(world());
    }
    // A linear float tween from 0 to 1 that records every value it sets.
    engine::TweenHandle Recorded(float seconds, std::vector<float>& values, engine::Ref<GameObject> owner = nullptr) {
        // The setter keeps a reference to the vector, so the vector must live as long as the
        // tween. The curve is linear so that a recorded value equals the elapsed fraction of the
        // duration.
        return Tween::Float(
            0.0f, 1.0f, seconds, [&values](float v) { values.push_back(v); }, owner, EaseType::Linear);
    }
};

} // namespace

TEST_F(EngineTween, ScaleFromZeroWithOutBackIsExactlyReproducible) {
    // The car read-out and a freshly spawned car scale in like this.
    constexpr float SECONDS = 0.35f;
    // Twenty equal frames of 0.0175 s put frame 10 at half time and frame 20 at the end.
    constexpr int FRAMES = 20;
    constexpr float DT = SECONDS / FRAMES;
    GameObject* root = GameObject::Create("ReadOut");
    root->transform().SetLocalScale(glm::vec3(0.0f));
    auto tween = Tween::Scale(root, glm::vec3(1.0f), SECONDS, EaseType::OutBack);
    ASSERT_TRUE(tween);

    // Creating the tween does not move the object yet. The first change comes with the next frame.
    EXPECT_EQ(root->transform().localScale(), glm::vec3(0.0f)); // t = 0
    float peak = 0.0f;
    for (int frame = 1; frame <= FRAMES; ++frame) {
        Frames(1, DT);
        const float x = root->transform().localScale().x;
        peak = std::max(peak, x);
        if (frame == 1) {
            // Made before the frame's animation phase: it advances in that same frame.
            EXPECT_NEAR(x, engine::Ease::Evaluate(EaseType::OutBack, 1.0f / FRAMES), 1e-5f);
        }
        if (frame == FRAMES / 2) { // 0.35 s × 0.5
            EXPECT_NEAR(x, engine::Ease::Evaluate(EaseType::OutBack, 0.5f), 1e-5f);
            // The literal guards against a fault in Evaluate itself, which the comparison above
            // would share.
            EXPECT_NEAR(x, 1.0876975f, 1e-5f);
        }
        EXPECT_EQ(root->transform().localScale().y, x);
        EXPECT_EQ(root->transform().localScale().z, x);
    }
    // The true peak near t = 0.58 falls between two frames. The samples at 0.55 and 0.6 both reach
    // about 1.098 to 1.099, hence the bound of 1.09.
    EXPECT_GT(peak, 1.09f);                                     // overshoots, then settles
    EXPECT_EQ(root->transform().localScale(), glm::vec3(1.0f)); // exactly 1 at the end
    EXPECT_FALSE(tween.IsActive());
    Frames(5, DT);
    EXPECT_EQ(root->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(EngineTween, CompletionCallbackRunsOnceAfterTheEndValue) {
    std::vector<float> values;
    int completions = 0;
    float valueAtCompletion = -1.0f;
    // The callback reads the last recorded value, so the end value must have been set before it
    // runs.
    Recorded(0.5f, values).OnComplete([&] {
        ++completions;
        valueAtCompletion = values.back();
    });
    // Far more frames than the 0.5 s need, to show that completion does not repeat.
    Frames(30, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(valueAtCompletion, 1.0f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(EngineTween, KillStopsWithoutCompletingUnlessAsked) {
    std::vector<float> stopped;
    std::vector<float> finished;
    int completions = 0;
    // The two callbacks add 1 and 10, so the total tells which of them ran: 10 means that just the
    // second did.
    auto a = Recorded(1.0f, stopped).OnComplete([&] { ++completions; });
    auto b = Recorded(1.0f, finished).OnComplete([&] { completions += 10; });
    Frames(3, 0.1f);
    EXPECT_TRUE(Tween::Kill(a.id()));
    // Passing true jumps to the end value and runs the completion callback. The plain kill above
    // does neither.
    EXPECT_TRUE(b.Kill(true));
    EXPECT_FALSE(Tween::Kill(a.id())); // already gone
    Frames(20, 0.1f);
    // One value for each of the three frames before the kill, and none from the kill itself.
    EXPECT_EQ(stopped.size(), 3u);
    EXPECT_NEAR(stopped.back(), 0.3f, 1e-5f);
    EXPECT_EQ(finished.back(), 1.0f);
    EXPECT_EQ(completions, 10);
}

TEST_F(EngineTween, KillAllStopsOnlyTheTargetsTweens) {
    GameObject* car = GameObject::Create("Car");
    GameObject* other = GameObject::Create("Other");
    std::vector<float> owned;
    Tween::Scale(car, glm::vec3(2.0f), 1.0f);
    Tween::Move(car, glm::vec3(0.0f, 0.0f, 10.0f), 1.0f);
    Recorded(1.0f, owned, car);
    Tween::Move(other, glm::vec3(5.0f, 0.0f, 0.0f), 1.0f, EaseType::Linear);
    Frames(2, 0.1f);
    // The third tween has no transform to act on. It is found because the car was given as its
    // owner.
    EXPECT_EQ(Tween::KillAll(car), 3);
    // Taken after the kill, so any later change would come from a tween that survived it.
    const glm::vec3 carPosition = car->transform().position();
    Frames(20, 0.1f);
    EXPECT_EQ(car->transform().position(), carPosition);
    EXPECT_EQ(owned.size(), 2u);
    EXPECT_EQ(other->transform().position(), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(EngineTween, DestroyedTargetOrOwnerStopsSilently) {
    testing_common::LogCapture log;
    GameObject* car = GameObject::Create("Car");
    GameObject* owner = GameObject::Create("Owner");
    std::vector<float> values;
    int completions = 0;
    Tween::Scale(car, glm::vec3(3.0f), 1.0f).OnComplete([&] { ++completions; });
    Recorded(1.0f, values, owner).OnComplete([&] { ++completions; });
    Frames(3, 0.1f);
    world().Destroy(car);
    world().Destroy(owner);
    // The objects still exist while this frame runs, so the setter may be called once more. The
    // count is therefore taken afterwards.
    Frames(1, 0.1f); // destroyed at the end of this frame
    const size_t valuesAtDestroy = values.size();
    Frames(20, 0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(values.size(), valuesAtDestroy);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // Losing a target is normal, so it must not leave a warning or an error in the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EngineTween, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    std::vector<float> scaled;
    std::vector<float> unscaled;
    Recorded(1.0f, scaled);
    Recorded(1.0f, unscaled).SetUnscaled();
    Frames(2, 0.1f);
    engine::Time::SetTimeScale(0.0f);
    Frames(20, 0.1f);
    // Two frames of 0.1 s ran before the freeze. After it, three more frames carry on from 0.2 to
    // 0.5, so the frozen time is not made up.
    EXPECT_NEAR(scaled.back(), 0.2f, 1e-5f);
    EXPECT_EQ(unscaled.back(), 1.0f);
    engine::Time::SetTimeScale(1.0f);
    Frames(3, 0.1f);
    EXPECT_NEAR(scaled.back(), 0.5f, 1e-5f);
}

TEST_F(EngineTween, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition(glm::vec3(1.0f, 0.0f, 0.0f));
    // Nothing is set while the delay runs, which lets the test move the car in the meantime.
    Tween::Move(car, glm::vec3(0.0f, 0.0f, 10.0f), 1.0f, EaseType::Linear).SetDelay(0.5f);
    Frames(4, 0.1f);
    EXPECT_EQ(car->transform().position(), glm::vec3(1.0f, 0.0f, 0.0f));
    car->transform().SetPosition(glm::vec3(0.0f)); // moved during the delay: the tween starts from here
    // The fifth frame uses up the 0.5 s delay exactly, leaving no time for the move itself.
    Frames(1, 0.1f);
    EXPECT_NEAR(car->transform().position().z, 0.0f, 1e-5f);
    Frames(5, 0.1f);
    EXPECT_NEAR(car->transform().position().z, 5.0f, 1e-4f);
    // Had the start been read at creation, x would now be halfway from 1 to 0, at 0.5.
    EXPECT_NEAR(car->transform().position().x, 0.0f, 1e-6f);
}

TEST_F(EngineTween, LoopsRestartYoyoAndForever) {
    std::vector<float> restart;
    std::vector<float> yoyo;
    std::vector<float> forever;
    int completions = 0;
    Recorded(1.0f, restart).SetLoops(2).OnComplete([&] { ++completions; });
    Recorded(1.0f, yoyo).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    auto endless = Recorded(1.0f, forever).SetLoops(-1);
    // Twelve frames are 3 s, so both two-loop tweens end after eight frames and the endless one
    // keeps going.
    Frames(12, 0.25f);
    // At the seam between loops the restart has already wrapped to 0, so 1 appears just once, at
    // the very end. The yoyo touches 1 at the seam and finishes back at 0.
    const std::vector<float> restartExpected = {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    const std::vector<float> yoyoExpected = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    ASSERT_EQ(restart.size(), restartExpected.size());
    ASSERT_EQ(yoyo.size(), yoyoExpected.size());
    for (size_t i = 0; i < restart.size(); ++i) {
        EXPECT_NEAR(restart[i], restartExpected[i], 1e-5f) << i;
        EXPECT_NEAR(yoyo[i], yoyoExpected[i], 1e-5f) << i;
    }
    // One completion for each finite tween, not one for each loop.
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_EQ(forever.size(), 12u);
}

TEST_F(EngineTween, TweenMadeInACallbackStartsNextFrame) {
    std::vector<float> second;
    int64_t secondStartFrame = -1;
    // The inner tween is made during a frame's tween update. Advancing it in that same frame would
    // make its timing depend on the order of the update.
    Tween::Float(0.0f, 1.0f, 0.2f, [](float) {}).OnComplete([&] {
        Tween::Float(
            0.0f, 1.0f, 1.0f,
            [&](float v) {
                if (secondStartFrame < 0) {
                    secondStartFrame = engine::Time::frameCount();
                }
                second.push_back(v);
            },
            nullptr, EaseType::Linear);
    });
    Frames(2, 0.1f); // the first completes in frame 2
    EXPECT_TRUE(second.empty());
    Frames(1, 0.1f);
    ASSERT_EQ(second.size(), 1u);
    // A single step of 0.1 s, so the frame in which it was made did not count towards its time.
    EXPECT_NEAR(second[0], 0.1f, 1e-5f);
}

TEST_F(EngineTween, MoveLocalMoveAndRotateReachTheirTargets) {
    GameObject* parent = GameObject::Create("Parent");
    // The parent's offset separates the two spaces: the same target (0, 2, 0) is reached in world
    // space by one child and relative to the parent by the other.
    parent->transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    GameObject* world = GameObject::Create("WorldMover", &parent->transform());
    GameObject* local = GameObject::Create("LocalMover", &parent->transform());
    GameObject* turner = GameObject::Create("Turner");
    Tween::Move(world, glm::vec3(0.0f, 2.0f, 0.0f), 1.0f);
    Tween::LocalMove(local, glm::vec3(0.0f, 2.0f, 0.0f), 1.0f);
    Tween::Rotate(turner, engine::Euler(0.0f, 90.0f, 0.0f), 1.0f, EaseType::Linear);
    Frames(5, 0.1f);
    // Halfway through a linear quarter turn the angle is 45 degrees.
    EXPECT_LT(engine::Angle(turner->transform().rotation(), engine::Euler(0.0f, 45.0f, 0.0f)), 0.05f);
    Frames(5, 0.1f);
    EXPECT_NEAR(glm::distance(world->transform().position(), glm::vec3(0.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);
    // The local position is what the tween sets, so it is compared exactly. World positions pass
    // through the parent's transform and need a tolerance.
    EXPECT_EQ(local->transform().localPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_NEAR(glm::distance(local->transform().position(), glm::vec3(10.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_LT(engine::Angle(turner->transform().rotation(), engine::Euler(0.0f, 90.0f, 0.0f)), 1e-3f);
}

TEST_F(EngineTween, BadRequestsAreLoggedAndAThrowingSetterEndsOnlyItsTween) {
    testing_common::LogCapture log;
    // A refused request returns a handle that tests as false and logs one error, so the two calls
    // give a count of 2.
    EXPECT_FALSE(Tween::Scale(nullptr, glm::vec3(1.0f), 1.0f));
    EXPECT_FALSE(Tween::Float(0.0f, 1.0f, 1.0f, nullptr));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);

    std::vector<float> healthy;
    auto broken = Tween::Float(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("setter broke"); });
    // Shares its frames with the broken tween, and must still get all three of its values after
    // that one has thrown.
    Recorded(1.0f, healthy);
    Frames(3, 0.1f);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(healthy.size(), 3u);
    EXPECT_TRUE(log.HasContaining("setter broke"));

    // A non-positive or NaN duration is an instant tween, not one that never ends.
    std::vector<float> instant;
    // An ordering comparison with NaN is false, so a plain check for elapsed >= duration would
    // never end this tween.
    Tween::Float(0.0f, 1.0f, std::nanf(""), [&](float v) { instant.push_back(v); });
    Frames(1, 0.1f);
    ASSERT_EQ(instant.size(), 1u);
    EXPECT_EQ(instant[0], 1.0f);
}

TEST(EngineTweenWorlds, EachWorldHasItsOwnTweens) {
    // Declared outside the inner block because the first world's tween writes to it.
    std::vector<float> first;
    {
        engine::World a;
        a.CreateScene("A");
        Tween::Float(0.0f, 1.0f, 1.0f, [&](float v) { first.push_back(v); });
        EXPECT_EQ(Tween::ActiveCount(), 1); // installed on first use
        a.Step(0.1f);
        EXPECT_EQ(first.size(), 1u);
    }
    engine::World b;
    b.CreateScene("B");
    // Counts for the world that is current now, so the tween left unfinished in the first world
    // does not appear.
    EXPECT_EQ(Tween::ActiveCount(), 0);
    b.Step(0.1f);
    // Still one value: stepping the second world does not advance the first world's tween.
    EXPECT_EQ(first.size(), 1u);
}
