// The UI animator on a real Animator: when finished callbacks run (and when they must not), the position
// modes, and resuming after the object was switched off.

#include "framework/core/UI/UIAnimator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/core/CoreRegistration.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/anim/AnimTestSupport.h"

using anim_test::Clip;
using anim_test::Controller;
using anim_test::Track;
using ZBCore::UI::UIAnimator;

namespace {

constexpr float DT = 0.25f; // exact in binary: a 1 s clip reaches normalised time 1 after four advances

// Moves the probe value from 0 to 1 over `length` seconds. With length 0 both keys fall at time 0,
// which gives the tests a state without duration.
std::shared_ptr<engine::AnimationClip> Ramp(const std::string& name, float length) {
    auto clip = Clip(name, length);
    auto& track = Track(*clip, "", "Test::AnimProbe.m_value");
    track.AddKey(0.0f, {0.0f});
    track.AddKey(length, {1.0f});
    return clip;
}

// Moves the local position from y 0 to y 10 in one second and keeps x and z at 0, so at normalised
// time 0.75 the pose is (0, 7.5, 0).
std::shared_ptr<engine::AnimationClip> Rise(const std::string& name) {
    auto clip = Clip(name, 1.0f);
    auto& track = Track(*clip, "", "localPosition");
    track.AddKey(0.0f, {0.0f, 0.0f, 0.0f});
    track.AddKey(1.0f, {0.0f, 10.0f, 0.0f});
    return clip;
}

// Builds one animated object whose controller has a state for each situation under test, with a
// UIAnimator that knows all of them but one. In a frame the UIAnimator reads the state time before
// the Animator advances it, so what it acts on is one step behind; the frame counts in the tests
// depend on this.
class CoreUIAnimator : public anim_test::AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        ZBCore::RegisterCoreTypes();
        // "Pressed" names "Idle" as the state that follows it when its half second is over.
        // "Unlisted" exists in the controller but is left out of the list below, so that a test
        // can ask for a state the UIAnimator was never told about.
        m_object = Animated(Controller({{"",
                                         {{"Idle", Ramp("idle", 0.0f)},
                                          {"Intro", Ramp("intro", 1.0f)},
                                          {"Outro", Ramp("outro", 1.0f)},
                                          {"Pressed", Ramp("pressed", 0.5f), "Idle"},
                                          {"Zero", Ramp("zero", 0.0f)},
                                          {"Rise", Rise("rise")},
                                          {"Unlisted", Ramp("unlisted", 1.0f)}}}}));
        m_ui = m_object->AddComponent<UIAnimator>();
        for (const char* name : {"Idle", "Intro", "Outro", "Pressed", "Zero", "Rise"}) {
            m_ui->AddState(name);
        }
    }

    // Captures the counter by reference, so the int must outlive the callback it is handed to.
    std::function<void()> Counter(int& count) {
        return [&count] { ++count; };
    }
    float NormalizedTime() const {
        return m_object->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime;
    }

    engine::GameObject* m_object = nullptr;
    UIAnimator* m_ui = nullptr;
};

} // namespace

TEST_F(CoreUIAnimator, CallbackRunsOnceOnTheFrameNormalisedTimeReachesOne) {
    int calls = 0;
    m_ui->PlayAnimation("Intro", Counter(calls));
    Frames(4, DT); // the animator has advanced to 1.0, but this component read 0.75 before the last advance
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Intro");
    // The fifth frame reads 1.0 and runs the callback. The reads so far were 0, 0.25, 0.5 and
    // 0.75.
    Frames(1, DT);
    EXPECT_EQ(calls, 1);
    // The callback is dropped after it has run, so staying in the finished state must not call it
    // again.
    Frames(8, DT);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoreUIAnimator, LeavingTheStateCountsAsFinishedAndTheNextStateIsFollowed) {
    int calls = 0;
    m_ui->PlayAnimation("Pressed", Counter(calls));
    Frames(2, DT); // the second advance hands "Pressed" over to "Idle"
    EXPECT_EQ(calls, 0);
    // The component now finds "Idle" where it was following "Pressed". It takes that as the end of
    // "Pressed", runs the callback and reports "Idle" from here on.
    Frames(1, DT);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Idle");
}

TEST_F(CoreUIAnimator, ASecondPlayReplacesThePendingCallback) {
    int first = 0;
    int second = 0;
    m_ui->PlayAnimation("Intro", Counter(first));
    Frames(2, DT);
    // "Intro" is at 0.5 here, so its callback is still pending and is discarded without running.
    // Twelve frames are more than the five that "Outro" needs.
    m_ui->PlayAnimation("Outro", Counter(second));
    Frames(12, DT);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// There is no length over which the time could reach 1, so the first read has to count as
// finished.
TEST_F(CoreUIAnimator, AZeroLengthStateFinishesOnTheFirstFrame) {
    int calls = 0;
    m_ui->PlayAnimation("Zero", Counter(calls));
    Frames(1, DT);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoreUIAnimator, CheckIsPlayingFirstLeavesARunningStateAndItsCallbackAlone) {
    int first = 0;
    int second = 0;
    m_ui->PlayAnimation("Intro", Counter(first));
    Frames(2, DT);
    // The fourth argument asks to leave the state alone if it is already playing. The new callback
    // is then dropped, not queued behind the first.
    m_ui->PlayAnimation("Intro", Counter(second), 0.0f, true);
    EXPECT_FLOAT_EQ(NormalizedTime(), 0.5f); // not restarted
    // These frames read 0.5, 0.75 and 1.0, so the first callback runs on the last of them. After a
    // restart the reads would have stopped at 0.5.
    Frames(3, DT);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Without the check the same call restarts the state.
    m_ui->PlayAnimation("Intro", Counter(second));
    // The restart shows at once, before any frame has run.
    EXPECT_FLOAT_EQ(NormalizedTime(), 0.0f);
}

// A refused play must drop its callback for good rather than hold it until the object can play
// again.
TEST_F(CoreUIAnimator, PlaysThatCannotHappenNeverRunTheirCallback) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject&)> prepare;
        const char* state;
    };
    const std::vector<Case> cases = {
        {"unregistered state", [](engine::GameObject&) {}, "Unlisted"},
        {"unknown state", [](engine::GameObject&) {}, "Nope"},
        {"inactive object", [](engine::GameObject& o) { o.SetActive(false); }, "Intro"},
        {"disabled animator", [](engine::GameObject& o) { o.GetComponent<engine::Animator>()->SetEnabled(false); },
         "Intro"},
    };
    for (const Case& c : cases) {
        // Each case gets its own copy, so an object or animator switched off in one case does not
        // affect the next.
        engine::GameObject* object = engine::World::Current()->Instantiate(*m_object);
        auto* ui = object->GetComponent<UIAnimator>();
        c.prepare(*object);
        int calls = 0;
        ui->PlayAnimation(c.state, Counter(calls));
        // Both are switched on again so that a callback that had merely been held back would get
        // its chance. "Intro" would finish within five frames, and eight are run.
        object->SetActive(true);
        object->GetComponent<engine::Animator>()->SetEnabled(true);
        Frames(8, DT);
        EXPECT_EQ(calls, 0) << c.what;
        EXPECT_NE(ui->GetCurrentAnim(), c.state) << c.what;
    }
}

TEST_F(CoreUIAnimator, ReenablingResumesTheStateAtTheStoredTime) {
    int calls = 0;
    m_ui->PlayAnimation("Intro", Counter(calls));
    // The Animator itself has already advanced to 0.75 at this point.
    Frames(3, DT); // last read: 0.5
    m_object->SetActive(false);
    Frames(4, DT);
    m_object->SetActive(true);
    // The state resumes from the component's last read, 0.5, and not from the Animator's 0.75. The
    // next frames read 0.5 and 0.75, and the third reads 1.0 and runs the callback.
    EXPECT_FLOAT_EQ(NormalizedTime(), 0.5f);
    EXPECT_TRUE(m_object->GetComponent<engine::Animator>()->enabled());
    Frames(2, DT);
    EXPECT_EQ(calls, 0);
    Frames(1, DT);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoreUIAnimator, PositionModesAnchorTheObjectWhereItStood) {
    UIAnimator::UIAnimState* rise = m_ui->GetAnimStateFromAnimationName("Rise");
    ASSERT_NE(rise, nullptr);

    // Relative: the animated offset is added to the starting position.
    rise->isPositionRelative = true;
    // The position is set before the play, because the play takes the place where the object
    // stands as its anchor.
    m_object->transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    m_ui->PlayAnimation("Rise");
    Frames(3, DT); // animated y 7.5
    EXPECT_EQ(m_object->transform().localPosition(), glm::vec3(5.0f, 7.5f, 0.0f));

    // Override first position: starts where it stood and reaches the animated pose as time goes to 1.
    rise->isPositionRelative = false;
    rise->overrideFirstPosition = true;
    m_object->transform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    m_ui->PlayAnimation("Rise");
    Frames(3, DT); // pose y 7.5 at time 0.75; the blend uses the time read this frame, 0.5
    const glm::vec3 p = m_object->transform().localPosition();
    // Halfway between the start (4, 0, 0) and the pose (0, 7.5, 0): x is 4 * 0.5 = 2 and y is 7.5
    // * 0.5 = 3.75.
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 7.5f * 0.5f);
    // The time read passes 1 within these frames, so nothing of the starting position is left and
    // the pose applies in full.
    Frames(4, DT);
    EXPECT_EQ(m_object->transform().localPosition(), glm::vec3(0.0f, 10.0f, 0.0f));
}

// "Intro" animates a probe value and never writes the position. If the start were added again on
// each frame, the object would drift, to (10, 2, 0) after one extra addition.
TEST_F(CoreUIAnimator, ARelativeStateThatDoesNotMoveTheObjectLeavesItInPlace) {
    m_ui->GetAnimStateFromAnimationName("Intro")->isPositionRelative = true;
    m_object->transform().SetLocalPosition({5.0f, 1.0f, 0.0f});
    m_ui->PlayAnimation("Intro");
    Frames(10, DT);
    EXPECT_EQ(m_object->transform().localPosition(), glm::vec3(5.0f, 1.0f, 0.0f));
}

TEST_F(CoreUIAnimator, ACrossFadeDoesNotReportTheNewStateWhenTheOldOneEnds) {
    int calls = 0;
    m_ui->PlayAnimation("Intro");
    Frames(3, DT);
    // The last argument is the length of the blend. "Intro" stands at 0.75 here.
    m_ui->PlayAnimation("Outro", Counter(calls), 0.0f, false, 1.0f);
    Frames(2, DT); // "Intro" passes 1.0 while the blend still runs
    // The component has read 1.0 from "Intro" by now. That must not be taken for the end of
    // "Outro", whose callback is the one waiting.
    EXPECT_EQ(calls, 0);
    Frames(10, DT);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoreUIAnimator, StateListEditing) {
    const size_t before = m_ui->GetAnimationList().size();
    // Adding a name that is already listed leaves the list as it was.
    m_ui->AddState("Intro");
    EXPECT_EQ(m_ui->GetAnimationList().size(), before);
    m_ui->ChangeAnimaState(0, "Renamed");
    EXPECT_TRUE(m_ui->HasAnimationStateWithName("Renamed"));
    // The lookup by hash must follow the rename and return the list's own entry, not a copy.
    EXPECT_EQ(m_ui->GetAnimStateFromAnimationNameHash(engine::Animator::StringToHash("Renamed")),
              &m_ui->GetAnimationList()[0]);
    testing_common::LogCapture log;
    // The index equals the size of the list, one past the last entry, so the call logs an error.
    m_ui->ChangeAnimaState(static_cast<int>(before), "Out");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}
