// Pop-ups on the boot scene's core canvas: the open count, outros, the back action, and the requests
// that must not create or count anything.

#include <gtest/gtest.h>

#include "engine/content/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/CoreEvents.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/UI/PopUpInfo.h"
#include "framework/core/UI/UIEvents.h"
#include "framework/core/Umbrella.h"
#include "framework/core/UserInterface/PopUpSettings.h"
#include "framework/core/Zorbel.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/core/UI/CoreUIBoot.h"

using ZBCore::UI::PopUpBase;
using ZBCore::UI::PopUpInfo;
using ZBUserInterface::PopUpSettings;

namespace {

// A pop-up that ignores the back action (a rating question, say).
class StubbornPopUp : public PopUpBase {
public:
    static void Reflect(auto& t) { t.template Base<PopUpBase>(); }
    bool AllowHardBackButtonPress() override { return false; }
};

// Adds the stubborn type and a record of the open counts to the boot fixture. m_counts receives
// one entry for each PopUpShown event, in order, so a test can check both the values and how often
// the event was sent.
class CoreUIPopUp : public coreui_test::CoreUIBoot {
protected:
    void SetUp() override {
        engine::RegisterComponent<StubbornPopUp>("Test::StubbornPopUp");
        CoreUIBoot::SetUp();
        // Subscribed after the boot, so m_counts starts with the events that the test itself
        // causes.
        m_countSub = ZBCore::UI::UIEvents::PopUpShown.Subscribe([this](int count) { m_counts.push_back(count); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is removed before the world is torn down and
        // the fixture goes away.
        ZBCore::UI::UIEvents::PopUpShown.Unsubscribe(m_countSub);
        CoreUIBoot::TearDown();
    }

    // A pop-up template made in code: a rect and the pop-up component, no animator (so no outro).
    template <class T> static std::unique_ptr<engine::GameObject> Model(const std::string& name) {
        // The model stays outside the world and belongs to the caller. ShowPopup takes a plain
        // pointer to it, so the caller must keep the unique_ptr alive for the call, and one model
        // can serve several pop-ups.
        auto model = engine::GameObject::CreateDetached(name);
        model->AddComponent<engine::RectTransform>();
        model->AddComponent<T>();
        return model;
    }
    // Looks the canvas up on each call, so it needs a booted world.
    engine::Canvas* CoreCanvas() const { return ZBCore::Umbrella::Instance().Core()->GetCanvas(); }

    std::vector<int> m_counts;
    int m_countSub = 0;
};

} // namespace

// Follows one pop-up through its whole life: opened under the core canvas, counted while its outro
// plays, and then destroyed with a single callback.
TEST_F(CoreUIPopUp, TheSettingsPopUpStaysUntilItsOutroEndsThenCallsBackAndGoes) {
    int closed = 0;
    // The Ref reads as null once the pop-up is destroyed, which lets the test look at it safely
    // after closing.
    engine::Ref<PopUpSettings> popUp =
        PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME, [&closed] { ++closed; });
    ASSERT_NE(popUp.Get(), nullptr);
    ASSERT_NE(CoreCanvas(), nullptr);
    EXPECT_EQ(popUp->transform().parent(), &CoreCanvas()->transform());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());
    Frames(30); // the intro

    popUp->OnClosePressed();
    // Six frames at 1/60 s make 0.1 s, half of the outro, so the pop-up must still exist and still
    // count as active.
    Frames(6); // the 0.2 s outro is still running
    ASSERT_NE(popUp.Get(), nullptr);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    EXPECT_EQ(popUp->uiAnimator()->GetCurrentAnim(), PopUpBase::ANIM_OUTRO);
    popUp->OnClosePressed(); // a second press while closing changes nothing
    // Brings the time since the first press to 18 frames, or 0.3 s, which is past the 0.2 s outro
    // with some frames to spare.
    Frames(12);
    EXPECT_EQ(popUp.Get(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    // One event for opening and one for the end of the outro. A second press that closed again
    // would add another entry.
    EXPECT_EQ(m_counts, (std::vector<int>{1, 0}));
}

TEST_F(CoreUIPopUp, APopUpWithoutOutroClosesAtOnce) {
    auto model = Model<PopUpBase>("Plain");
    int closed = 0;
    engine::Ref<PopUpBase> popUp = PopUpBase::ShowPopup<PopUpBase>(model.get(), [&closed] { ++closed; });
    ASSERT_NE(popUp.Get(), nullptr);
    popUp->Close();
    // Checked before any frame has run: without an outro the callback comes from inside Close()
    // itself. The object is looked at one frame later.
    EXPECT_EQ(closed, 1);
    Frames(1);
    EXPECT_EQ(popUp.Get(), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

// Covers three cases in turn: two open pop-ups, of which neither closes, then a lone one that
// does, then a lone one that refuses.
TEST_F(CoreUIPopUp, TheBackActionClosesOnlyALonePopUpThatAllowsIt) {
    auto plain = Model<PopUpBase>("Plain");
    auto stubborn = Model<StubbornPopUp>("Stubborn");
    engine::Ref<PopUpBase> first = PopUpBase::ShowPopup<PopUpBase>(plain.get());
    engine::Ref<PopUpBase> second = PopUpBase::ShowPopup<PopUpBase>(plain.get());
    Back();
    EXPECT_NE(first.Get(), nullptr);
    EXPECT_NE(second.Get(), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);

    // Closed directly rather than by the back action, to leave the first pop-up alone. The frame
    // lets the closed one go before Back() is tried again.
    second->Close();
    Frames(1);
    Back();
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);

    engine::Ref<StubbornPopUp> refuses = PopUpBase::ShowPopup<StubbornPopUp>(stubborn.get());
    Back();
    EXPECT_NE(refuses.Get(), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
}

// Tries a missing prefab, a template with no pop-up component and a template of the wrong pop-up
// type. Each request must return null and leave the canvas, the active count and the events as
// they were.
TEST_F(CoreUIPopUp, RequestsThatCannotOpenCreateAndCountNothing) {
    testing_common::LogCapture log;
    auto noPopUp = engine::GameObject::CreateDetached("NoPopUp");
    noPopUp->AddComponent<engine::RectTransform>();
    // The canvas may already have children from the boot scene, so the test compares against this
    // number rather than zero.
    const size_t childrenBefore = static_cast<size_t>(CoreCanvas()->transform().childCount());
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpSettings>("Prefabs/Popups/NoSuchPopUp"), nullptr);
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpBase>(noPopUp.get()), nullptr);
    // The info template is a pop-up, but not a settings pop-up.
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpSettings>("Prefabs/Popups/PopUpInfo"), nullptr);
    Frames(1);
    EXPECT_EQ(static_cast<size_t>(CoreCanvas()->transform().childCount()), childrenBefore);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_TRUE(m_counts.empty());

    // Without a core canvas nothing can open.
    auto model = Model<PopUpBase>("Plain");
    // The models are still valid here, so the missing canvas is what stops the request. The frame
    // after it lets the destruction finish.
    world().Destroy(&CoreCanvas()->gameObject());
    Frames(1);
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpBase>(model.get()), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(CoreUIPopUp, TheInfoPopUpShowsTheGivenTextAndCallsBackWhenClosed) {
    int closed = 0;
    ZBCore::Zorbel::ShowPopUpInfo([&closed] { ++closed; }, std::string("No signal out here."));
    engine::GameObject* popUp = Find("Bootstrap/CoreCanvas/PopUpInfo");
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetComponent<PopUpInfo>()->m_bodyText->text(), "No signal out here.");
    // Half a second for the intro before the button is pressed.
    Frames(30);
    ASSERT_TRUE(Click("Bootstrap/CoreCanvas/PopUpInfo/Panel/OkButton"));
    // With the frame inside Click this makes 21 frames, or 0.35 s, enough for the outro to end and
    // the callback to run.
    Frames(20);
    EXPECT_EQ(closed, 1);
    // The object must be gone from this path, because the second half of the test looks up the
    // next pop-up under the same name.
    EXPECT_EQ(Find("Bootstrap/CoreCanvas/PopUpInfo"), nullptr);
    EXPECT_EQ(CountSounds("ButtonBack"), 1);

    // The default text stays when no override is given.
    ZBCore::Zorbel::ShowPopUpInfo({});
    popUp = Find("Bootstrap/CoreCanvas/PopUpInfo");
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->GetComponent<PopUpInfo>()->m_bodyText->text().empty());
}
