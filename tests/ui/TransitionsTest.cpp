// The level wipe, the black fade and the canvas-group controller on real animators and routines.

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "framework/core/CoreRegistration.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "ui/BlackFadeTransition.h"
#include "ui/CanvasGroupController.h"
#include "ui/LevelTransition.h"
#include "ui/UIRegistration.h"

using anim_test::Clip;
using anim_test::Controller;
using ZBCore::UI::UIAnimator;

namespace {

// A power of two, so frame times add up without rounding: four frames are exactly the 0.5 s of a
// clip.
constexpr float DT = 0.125f;

class UITransitions : public anim_test::AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        engine::UI::RegisterTypes();
        ZBCore::RegisterCoreTypes();
        RegisterUITypes();
    }
    void TearDown() override {
        // The time scale is global state; one test sets it to zero, which would otherwise carry
        // over into the next.
        engine::Time::SetTimeScale(1.0f);
        AnimFixture::TearDown();
    }

    // An overlay with an animator of `states` (0.5 s each, "Idle" empty) and a UI animator listing them.
    template <class T> T* Overlay(std::vector<std::string> states) {
        std::vector<anim_test::StateSpec> specs;
        for (const auto& s : states) {
            // "Idle" gets a clip of no length as the resting state, while each other state lasts
            // four frames of DT.
            specs.emplace_back(s, s == "Idle" ? Clip("idle", 0.0f) : Clip(s, 0.5f));
        }
        engine::GameObject* o = Animated(Controller({{"", specs, "Idle"}}));
        auto* ui = o->AddComponent<UIAnimator>();
        for (const auto& s : states) {
            ui->AddState(s);
        }
        T* overlay = o->AddComponent<T>();
        overlay->m_animator = ui;
        overlay->Awake(); // added after the animator: play its first state as a content object would
        return overlay;
    }
};

} // namespace

// The first six frames make 0.75 s: FadeIn ended at 0.5 s, its callback ran once and FadeOut is
// playing. Six more make 1.5 s, past the 1.0 s that both clips take, so the overlay is idle again.
// The request made in between is not queued, so its callback stays at zero until a new fade is
// asked for.
TEST_F(UITransitions, ASecondBlackFadeWhileOneRunsIsDroppedCallbackIncluded) {
    auto* fade = Overlay<BlackFadeTransition>({"Idle", "FadeIn", "FadeOut"});
    int first = 0;
    int second = 0;
    fade->DoFade([&first] { ++first; });
    EXPECT_TRUE(fade->isDoingFade());
    Frames(2, DT);
    fade->DoFade([&second] { ++second; });
    Frames(4, DT); // FadeIn (0.5 s) has ended
    EXPECT_EQ(first, 1);
    EXPECT_EQ(fade->m_animator->GetCurrentAnim(), "FadeOut");
    Frames(6, DT);
    EXPECT_EQ(fade->m_animator->GetCurrentAnim(), "Idle");
    EXPECT_FALSE(fade->isDoingFade());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Once it is over, the next fade runs.
    fade->DoFade([&second] { ++second; });
    Frames(6, DT);
    EXPECT_EQ(second, 1);
}

// With the animator stopped no clip can end, so the callback has to run inside DoFade, before any
// frame is stepped; a caller waiting for the black screen would otherwise hang. The fade must not
// count as running afterwards, since that would drop all later ones.
TEST_F(UITransitions, AFadeThatCannotPlayCallsBackAtOnceAndDoesNotLatch) {
    auto* fade = Overlay<BlackFadeTransition>({"Idle", "FadeIn", "FadeOut"});
    testing_common::LogCapture log;
    fade->m_animator->StopAnimator();
    int calls = 0;
    fade->DoFade([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fade->isDoingFade());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(UITransitions, TheLevelWipeRestsIdleAndCallsBackAfterEachHalf) {
    auto* wipe = Overlay<LevelTransition>({"Idle", "Intro", "Outro"});
    Frames(1, DT);
    EXPECT_EQ(wipe->GetAnimator()->GetCurrentAnim(), "Idle");
    std::vector<std::string> journal;
    // The outro is started from inside the intro's callback, so the wipe must accept a new play at
    // that moment. Five frames are 0.625 s, enough for one 0.5 s half but not for both.
    wipe->PlayIntro([&] {
        journal.push_back("covered");
        wipe->PlayOutro([&] { journal.push_back("uncovered"); });
    });
    Frames(5, DT);
    EXPECT_EQ(journal, (std::vector<std::string>{"covered"}));
    Frames(5, DT);
    EXPECT_EQ(journal, (std::vector<std::string>{"covered", "uncovered"}));
    wipe->PlayIntro(); // no callback: fine
    Frames(6, DT);
}

// Puts the group and its controller on one panel; the tests act on the controller and read the
// outcome from the group.
class UICanvasGroupController : public UITransitions {
protected:
    void SetUp() override {
        UITransitions::SetUp();
        engine::GameObject* panel = engine::GameObject::Create("Panel");
        m_group = panel->AddComponent<engine::CanvasGroup>();
        m_controller = panel->AddComponent<CanvasGroupController>();
    }
    engine::CanvasGroup* m_group = nullptr;
    CanvasGroupController* m_controller = nullptr;
};

TEST_F(UICanvasGroupController, ShowHideAndInteractableAreIndependentOfOpacity) {
    m_controller->Deactive();
    EXPECT_FLOAT_EQ(m_group->alpha(), 0.0f);
    EXPECT_FALSE(m_group->blocksRaycasts());
    EXPECT_FALSE(m_group->interactable());
    m_controller->SetInteractable(true);
    EXPECT_FLOAT_EQ(m_group->alpha(), 0.0f); // invisible but usable
    EXPECT_TRUE(m_group->blocksRaycasts());
    EXPECT_TRUE(m_group->interactable());
    m_controller->SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(m_group->alpha(), 0.4f);
    m_controller->Activate();
    EXPECT_FLOAT_EQ(m_group->alpha(), 1.0f);
}

// Going from 0 to 1 in 0.5 s, each 0.125 s frame adds 0.25. The first step is taken inside
// SetAlpha, so the value reads 0.25 at once, 0.5 a frame later and 1.0 after two more. The
// opposite fade asked for halfway leaves this course unchanged.
TEST_F(UICanvasGroupController, ATimedFadeRunsInRealTimeAndASecondOneIsIgnored) {
    m_controller->SetAlpha(0.0f);
    engine::Time::SetTimeScale(0.0f); // a frozen game still fades its interface
    Frames(1, DT);
    m_controller->SetAlpha(1.0f, 0.5f); // first step counts the last frame's 0.125 s
    EXPECT_FLOAT_EQ(m_group->alpha(), 0.25f);
    Frames(1, DT);
    EXPECT_FLOAT_EQ(m_group->alpha(), 0.5f);
    m_controller->SetAlpha(0.0f, 0.5f); // ignored
    Frames(2, DT);
    EXPECT_FLOAT_EQ(m_group->alpha(), 1.0f);
    // The value arrives before the fade reports its end, so reaching the target alpha does not yet
    // mean that a new timed fade will be taken.
    EXPECT_TRUE(m_controller->isFading());
    Frames(2, DT);
    EXPECT_FALSE(m_controller->isFading());
    EXPECT_FLOAT_EQ(m_group->alpha(), 1.0f);

    // Now a new fade is taken.
    m_controller->SetAlpha(0.0f, 0.25f);
    // At 0.25 s each step takes off 0.5, so two steps are enough and the rest is slack.
    Frames(3, DT);
    EXPECT_FLOAT_EQ(m_group->alpha(), 0.0f);
}

TEST_F(UICanvasGroupController, ZeroDurationAndAnInterruptedFadeDoNotBlockLaterFades) {
    m_controller->SetAlpha(0.3f, 0.0f);
    EXPECT_FLOAT_EQ(m_group->alpha(), 0.3f);
    EXPECT_FALSE(m_controller->isFading());

    m_controller->SetAlpha(1.0f, 1.0f);
    EXPECT_TRUE(m_controller->isFading());
    // Switching the object off ends the fade midway. The controller has to notice, because a fade
    // still counted as running would make it ignore the next one, as in the test above.
    m_group->gameObject().SetActive(false); // stops its routine
    m_group->gameObject().SetActive(true);
    EXPECT_FALSE(m_controller->isFading());
    m_controller->SetAlpha(0.0f, 0.25f);
    Frames(4, DT);
    EXPECT_FLOAT_EQ(m_group->alpha(), 0.0f);
}
