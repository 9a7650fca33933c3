// The capture tools on a small staged scene made in code: standing still until the first press, eases
// that overlap (the last to finish wins), the time scale left alone without timelines and put back when
// the player goes, the end signal (input ignored, hint hidden for good, overlay shown), and Continue
// reloading the staged scene itself.

#include <gtest/gtest.h>

#include <string>

#include "capture/CPIAnimationPlayer.h"
#include "capture/CPICanvas.h"
#include "capture/CPICompletedEvent.h"
#include "capture/CPIFTUE.h"
#include "capture/CPILevelCompleteScreen.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/gameplay/TouchArea.h"
#include "tests/common/TestWorld.h"

using ZBGameplay::PressType;
using ZBGameplay::TouchArea;

namespace {

// The fixed frame step. The tests advance only by whole frames of this length, so an ease of 0.5 s
// spans 30 frames.
constexpr float DT = 1.0f / 60.0f;

// Fixture for the capture tests. Tests drive it through Stage, Press and Seconds, then read the
// staged animator, the timeline and the global time scale.
class CaptureTools : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Animation::RegisterTypes();
        engine::Animation::Install(world());
        // The time scale is global rather than part of the world, so each test starts from a known
        // 1.
        engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        TestWorld::TearDown();
        // Reset after the world has gone, so that nothing done to the scale during its teardown
        // reaches the next test.
        engine::Time::SetTimeScale(1.0f);
    }
    // A staged object with an animator (and a timeline when asked), and the player over it.
    CPIAnimationPlayer* Stage(bool withTimeline, float easeTime = 0.5f) {
        // Only this root is handed to the player. The animator and the timeline sit on its
        // children, so the counts of 1 checked in the first test also show that the player looks
        // below the listed objects.
        engine::GameObject* cast = engine::GameObject::Create("Cast");
        engine::GameObject* car = engine::GameObject::Create("Car", &cast->transform());
        m_animator = car->AddComponent<engine::Animator>();
        if (withTimeline) {
            engine::GameObject* director = engine::GameObject::Create("Director", &cast->transform());
            // Kept inactive while the component is configured, so that playOnAwake is already off
            // when the director comes to life.
            director->SetActive(false);
            m_timeline = director->AddComponent<engine::TimelinePlayer>();
            m_timeline->m_playOnAwake = false;
            // Longer than the 2.75 s the first test steps through, so the timeline cannot reach
            // its end and confuse the checks on its time.
            m_timeline->m_duration = 10.0f;
            director->SetActive(true);
        }
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        // The cast list and the ease time have to be in place before the player wakes, hence the
        // inactive rig and the activation as the last step.
        rig->SetActive(false);
        auto* player = rig->AddComponent<CPIAnimationPlayer>();
        player->m_gameObjects = {cast};
        player->m_playStopTime = easeTime;
        rig->SetActive(true);
        return player;
    }
    void Press(PressType press) { TouchArea::SendInputEvent(press); }
    // Rounds to the nearest whole frame: 0.25 s is 15 frames, 0.1 s is 6. Without the added half,
    // a quotient just under a whole number would lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / DT + 0.5f), DT); }

    engine::Animator* m_animator = nullptr;
    // Set only by Stage(true); after Stage(false) it stays null and must not be used.
    engine::TimelinePlayer* m_timeline = nullptr;
};

} // namespace

TEST_F(CaptureTools, EverythingStandsStillUntilTheFirstPressWhichStartsTheTimelines) {
    CPIAnimationPlayer* player = Stage(true);
    EXPECT_EQ(player->animatorCount(), 1u);
    EXPECT_EQ(player->directorCount(), 1u);
    EXPECT_FLOAT_EQ(m_animator->speed(), 0.0f);
    EXPECT_FALSE(m_timeline->isPlaying());
    // Before the first press the scene is held by the animator's zero speed and the unstarted
    // timeline, not by the time scale.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Seconds(1.0f);
    EXPECT_FALSE(m_timeline->isPlaying());
    Press(PressType::DOWN);
    // Checked with no frame in between: the press starts the timelines at once, while the
    // animator's speed eases up over the following frames.
    EXPECT_TRUE(m_timeline->isPlaying());
    EXPECT_TRUE(player->isPlaying());
    Seconds(0.25f);
    // 15 of the ease's 30 frames have passed, so the speed is about halfway; the wide band leaves
    // the curve's shape open.
    EXPECT_GT(m_animator->speed(), 0.3f);
    EXPECT_LT(m_animator->speed(), 0.7f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(m_animator->speed(), 1.0f);
    // A release eases the time scale down to a standstill; the next press eases it up again.
    Press(PressType::UP);
    Seconds(0.25f);
    EXPECT_GT(engine::Time::timeScale(), 0.3f);
    EXPECT_LT(engine::Time::timeScale(), 0.7f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(m_animator->speed(), 0.0f);
    const double frozenAt = m_timeline->time();
    Seconds(0.5f);
    EXPECT_DOUBLE_EQ(m_timeline->time(), frozenAt);
    Press(PressType::DOWN);
    Seconds(0.75f);
    // The ease has to advance even while the time scale is 0, otherwise it could never climb back.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GT(m_timeline->time(), frozenAt);
}

TEST_F(CaptureTools, OverlappingEasesAreNotCancelledAndTheLastToFinishWins) {
    CPIAnimationPlayer* player = Stage(false);
    // A long ease up, then a short ease down that ends first: the long one, still running, wins.
    player->Play(1.0f);
    Seconds(0.1f);
    // The ease up runs from 0 to 1.0 s, this one from 0.1 to 0.3 s. At 0.4 s only the ease up is
    // left, and at 1.4 s it has finished at 1.
    player->Stop(0.2f);
    Seconds(0.3f);
    EXPECT_GT(m_animator->speed(), 0.0f); // the ease up is still going
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(m_animator->speed(), 1.0f);
    // Quick presses and releases: the release came last and ends last.
    for (int i = 0; i < 3; ++i) {
        // Six eases of 30 frames start within 21 frames, so all overlap. The last press starts at
        // frame 14 and the last release at frame 17, so the release finishes about three frames
        // later and settles the speed at 0.
        Press(PressType::DOWN);
        Frames(3, DT);
        Press(PressType::UP);
        Frames(4, DT);
    }
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(m_animator->speed(), 0.0f);
}

TEST_F(CaptureTools, WithoutTimelinesTheTimeScaleIsNeverTouched) {
    Stage(false);
    engine::Time::SetTimeScale(0.7f); // someone else's choice
    for (int i = 0; i < 3; ++i) {
        Press(PressType::DOWN);
        // Shorter than the 0.5 s ease, so each release overlaps the ease up; the 0.7 s that follow
        // let both finish.
        Seconds(0.3f);
        Press(PressType::UP);
        Seconds(0.7f);
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.7f);
    EXPECT_FLOAT_EQ(m_animator->speed(), 0.0f);
}

TEST_F(CaptureTools, DestroyingThePlayerMidEaseGivesTheTimeScaleBack) {
    CPIAnimationPlayer* player = Stage(true);
    Press(PressType::DOWN);
    Seconds(0.6f);
    Press(PressType::UP);
    Seconds(0.2f);
    // 12 of 30 frames into the ease down. Both bounds are asserted because the test proves nothing
    // unless the player is destroyed partway.
    ASSERT_LT(engine::Time::timeScale(), 1.0f);
    ASSERT_GT(engine::Time::timeScale(), 0.0f);
    world().Destroy(&player->gameObject());
    Frames(2, DT);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // And the touch area's event no longer reaches it.
    Press(PressType::DOWN);
    Frames(2, DT);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CaptureTools, AfterTheEndInputChangesNothingTheHintStaysHiddenAndTheOverlayShows) {
    CPIAnimationPlayer* player = Stage(false);
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    // Inactive until the overlay is assigned and the hint has its animator states, so the
    // components wake fully wired. The overlay is then expected to be hidden by that activation.
    canvasObject->SetActive(false);
    engine::GameObject* overlay = engine::GameObject::Create("Overlay", &canvasObject->transform());
    canvasObject->AddComponent<CPICanvas>()->m_levelCompleteScreen = overlay;
    engine::GameObject* hint = engine::GameObject::Create("Hint", &canvasObject->transform());
    hint->SetActive(false);
    hint->AddComponent<engine::Animator>();
    auto* hintAnimator = hint->AddComponent<ZBCore::UI::UIAnimator>();
    hintAnimator->AddState(CPIFTUE::ANIM_CPI_FTUE_IN);
    hintAnimator->AddState(CPIFTUE::ANIM_CPI_FTUE_OUT);
    hint->AddComponent<CPIFTUE>();
    hint->SetActive(true);
    canvasObject->SetActive(true);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(hint->activeSelf());

    Press(PressType::DOWN);
    Seconds(0.6f);
    // The ease must be complete here: a release that still counted after the end would pull this 1
    // down to 0 within the next 0.6 s.
    ASSERT_FLOAT_EQ(m_animator->speed(), 1.0f);
    engine::GameObject* director = engine::GameObject::Create("Director");
    // The event's object has no reference to the player or the canvas, and the effects are checked
    // without stepping a frame.
    director->AddComponent<CPICompletedEvent>()->TriggerCompleteEvent();
    EXPECT_FALSE(player->isEnabled());
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(hint->activeSelf());
    Press(PressType::UP);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(m_animator->speed(), 1.0f); // keeps what it had
    EXPECT_FALSE(hint->activeSelf());
    Press(PressType::DOWN);
    Press(PressType::UP);
    Frames(2, DT);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(CaptureTools, ContinueReloadsTheStagedSceneEvenOverAnotherOne) {
    int builds = 0;
    // Counts the builds of "Staged", which is how the test sees a reload; other names get a plain
    // root object.
    world().SetSceneBuilder([&builds](const std::string& name, engine::Scene&, std::string&) {
        if (name == "Staged") {
            ++builds;
            engine::GameObject* overlay = engine::GameObject::Create("Overlay");
            overlay->AddComponent<CPILevelCompleteScreen>();
        } else {
            engine::GameObject::Create(name + "Root");
        }
        return true;
    });
    std::string error;
    ASSERT_NE(world().LoadSceneNow("Base", error), nullptr) << error;
    world().LoadSceneAsync("Staged", engine::LoadSceneMode::Additive);
    Frames(2, DT);
    ASSERT_EQ(builds, 1);
    engine::GameObject* overlay = world().FindByName("Overlay");
    ASSERT_NE(overlay, nullptr);
    // The additive load leaves "Base" active, so a Continue that reloaded the active scene would
    // leave builds at 1.
    EXPECT_EQ(&world().activeScene(), world().GetSceneByName("Base"));
    overlay->GetComponent<CPILevelCompleteScreen>()->PressedContinue();
    Frames(3, DT);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(world().GetSceneByName("Base"), nullptr);
    EXPECT_NE(world().FindByName("BaseRoot"), nullptr);
    int overlays = 0;
    world().ForEachObject(true, [&overlays](engine::GameObject& o) {
        overlays += o.name() == "Overlay" ? 1 : 0;
        return true;
    });
    // Exactly one overlay means the old copy was unloaded and not merely joined by a new one.
    EXPECT_EQ(overlays, 1);
    // As the only (active) scene it reloads by a single load.
    world().LoadSceneAsync("Staged", engine::LoadSceneMode::Single);
    Frames(2, DT);
    ASSERT_EQ(builds, 3);
    // Looked up again, since the earlier pointer belonged to a scene that has been replaced.
    world().FindByName("Overlay")->GetComponent<CPILevelCompleteScreen>()->PressedContinue();
    Frames(3, DT);
    EXPECT_EQ(builds, 4);
    EXPECT_EQ(world().GetSceneByName("Base"), nullptr);
}
