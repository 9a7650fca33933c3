// The frame clock: scaled and unscaled time, the fixed step and long frames.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "tests/common/JournalWorld.h"

using engine::GameObject;
using engine::Time;
using testing_common::Scripted;

// Runs a world with one probe object whose callbacks record what Time reports, so the tests can
// compare the view from inside a callback with the one between frames.
class TimeScale : public testing_common::JournalWorld {
protected:
    // Counts fixed steps and keeps what deltaTime said inside FixedUpdate and Update.
    void AddProbe() {
        GameObject* go = GameObject::Create("Probe");
        Scripted::Add(*go, "Probe", [this](Scripted& s) {
            s.fixedUpdate = [this](Scripted&) {
                ++m_fixedSteps;
                m_fixedDelta = Time::deltaTime();
                m_fixedFlag = Time::inFixedTimeStep();
            };
            s.update = [this](Scripted&) {
                m_updateDelta = Time::deltaTime();
                m_updateFlag = Time::inFixedTimeStep();
            };
        });
        // A frame of zero length starts the probe without advancing game time. It still counts as
        // a frame.
        Frames(1, 0.0f);  // Start
    }
    // The starting values are ones the tests do not expect, so a callback that never ran shows up
    // as a failure.
    int m_fixedSteps = 0;
    float m_fixedDelta = -1.0f;
    float m_updateDelta = -1.0f;
    bool m_fixedFlag = false;
    bool m_updateFlag = true;
};
using TimeFixedStep = TimeScale;

TEST_F(TimeScale, ZeroFreezesGameTimeAndFixedStepsButNotUnscaledTime) {
    AddProbe();
    Frames(10, 0.1f);
    const float gameTime = Time::time();
    const int steps = m_fixedSteps;
    EXPECT_NEAR(gameTime, 1.0f, 1e-5f);
    Time::SetTimeScale(0.0f);
    Frames(30, 0.1f);
    // Exact equality holds because a frozen frame must add nothing at all.
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(m_fixedSteps, steps);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(m_updateDelta, 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::unscaledTime(), 4.0f, 1e-4f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 4.0f, 1e-4f);
    // One start frame, 10 running and 30 frozen ones. The 40 frames of 0.1 s also give the 4 s of
    // unscaled time above.
    EXPECT_EQ(Time::frameCount(), 41);

    Time::SetTimeScale(2.0f);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_NEAR(Time::time(), gameTime + 0.2f, 1e-5f);
    // 0.1 s at double speed is 0.2 s of game time, which holds ten fixed steps of 0.02 s.
    EXPECT_EQ(m_fixedSteps, steps + 10);
}

// The two setters treat bad input differently: a negative scale becomes 0, while after a zero or
// negative step the fixed delta still reads 0.02.
TEST_F(TimeScale, NegativeScaleClampsToZeroAndFixedStepMustBePositive) {
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetFixedDeltaTime(-1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TimeFixedStep, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
    AddProbe();
    // Three frames make 0.05 s, enough for two fixed steps, so the probe has seen FixedUpdate as
    // well as Update.
    Frames(3, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(m_fixedDelta, Time::fixedDeltaTime());
    EXPECT_TRUE(m_fixedFlag);
    EXPECT_FLOAT_EQ(m_updateDelta, 1.0f / 60.0f);
    EXPECT_FALSE(m_updateFlag);
    EXPECT_FALSE(Time::inFixedTimeStep());
}

// The step count is frames × dt × scale / 0.02. In slow motion 60 frames are 1 s, scaled to 0.1 s,
// which is 5 steps.
TEST_F(TimeFixedStep, StepsFollowScaledTime) {
    struct Case {
        const char* name;
        float dt;
        int frames;
        float scale;
        int steps;
    };
    const std::vector<Case> cases = {
        {"60 frames at 60 Hz", 1.0f / 60.0f, 60, 1.0f, 50},
        {"one step a frame", 0.02f, 10, 1.0f, 10},
        {"two and a half steps a frame", 0.05f, 10, 1.0f, 25},
        {"half speed", 1.0f / 30.0f, 60, 0.5f, 50},
        {"slow motion", 1.0f / 60.0f, 60, 0.1f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a new world for each row, so that time left over from the previous row cannot add
        // a step.
        TearDown();
        SetUp();
        AddProbe();
        Time::SetTimeScale(c.scale);
        Frames(c.frames, c.dt);
        EXPECT_EQ(m_fixedSteps, c.steps);
        // The counter belongs to this fixture and the base SetUp does not know it, so it is
        // cleared by hand.
        m_fixedSteps = 0;
    }
}

TEST_F(TimeFixedStep, LongFrameIsCutToTheMaximumDelta) {
    AddProbe();
    Frames(1, 2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    // The cast drops a partial step. Both values come from Time, so the check follows a changed
    // maximum.
    EXPECT_EQ(m_fixedSteps, static_cast<int>(Time::maximumDeltaTime() / Time::fixedDeltaTime()));
    EXPECT_NEAR(Time::time(), Time::maximumDeltaTime(), 1e-6f);
}
