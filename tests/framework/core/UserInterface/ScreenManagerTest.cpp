// The screen stack on a root canvas, with screens made from templates written to a scratch content folder.

#include "framework/core/UserInterface/ScreenManager.h"

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "framework/core/CoreRegistration.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/anim/AnimTestSupport.h"

using ZBUserInterface::Screen;
using ZBUserInterface::ScreenManager;

namespace {

// Builds a root canvas and four small templates for each test, then hands the canvas to the screen
// manager. The templates differ in name alone, apart from one that lacks the Screen component.
class UserInterfaceScreenManager : public anim_test::AnimFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, then the type registrations: templates name their
        // components as text, and those names must be known before a push creates the objects.
        AnimFixture::SetUp();
        engine::UI::RegisterTypes();
        ZBCore::RegisterCoreTypes();
        for (const char* name : {"A", "B", "C"}) {
            WriteResource(std::string("Prefabs/Screens/") + name,
                          std::string(R"({"template": {"name": ")") + name + R"(", "components": [
                              {"type": "engine::RectTransform"}, {"type": "ZBUserInterface::Screen"}]}})");
        }
        // Loads as a template but has no Screen on it, which lets the tests tell this failure from
        // a missing template.
        WriteResource("Prefabs/Screens/NoScreen", R"({"template": {"name": "NoScreen", "components": [
                          {"type": "engine::RectTransform"}]}})");
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        m_canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        m_screens = ScreenManager::Instance();
        // Must happen before the first push, because pushed screens become children of this
        // canvas.
        m_screens->SetRootCanvas(m_canvas);
    }

    // Returns a Ref, not a raw pointer, so a test can hold on to a screen after its destruction:
    // the Ref reads as nullptr once the object is gone.
    engine::Ref<Screen> Push(const char* name, bool behind = false) {
        return m_screens->PushScreen(std::string("Prefabs/Screens/") + name, behind);
    }
    // Lists the canvas children in sibling order, which is also drawing order: a later name is
    // drawn over an earlier one.
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < m_canvas->transform().childCount(); ++i) {
            names.push_back(m_canvas->transform().GetChild(i)->gameObject().name());
        }
        return names;
    }

    engine::Canvas* m_canvas = nullptr;
    ScreenManager* m_screens = nullptr;
};

} // namespace

TEST_F(UserInterfaceScreenManager, APushHidesTheScreenItCovers) {
    engine::Ref<Screen> a = Push("A");
    engine::Ref<Screen> b = Push("B");
    ASSERT_NE(a.Get(), nullptr);
    ASSERT_NE(b.Get(), nullptr);
    EXPECT_EQ(m_screens->GetScreenStackCount(), 2);
    EXPECT_EQ(m_screens->GetCurrentScreen(), b.Get());
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(b->transform().parent(), &m_canvas->transform());
    // The fixture adds a CanvasScaler without giving it a size, so this is the resolution expected
    // of an unconfigured set-up.
    EXPECT_EQ(m_screens->GetCanvasRefResolution(), glm::vec2(1080.0f, 1920.0f));

    // Behind: drawn before the screen it was pushed under.
    Push("C", true);
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"A", "C", "B"}));
}

TEST_F(UserInterfaceScreenManager, ReplaceAllLeavesOnlyTheNewScreen) {
    engine::Ref<Screen> a = Push("A");
    engine::Ref<Screen> b = Push("B");
    engine::Ref<Screen> c = m_screens->ReplaceAllScreens("Prefabs/Screens/C");
    EXPECT_EQ(m_screens->GetScreenStackCount(), 1);
    EXPECT_EQ(m_screens->GetCurrentScreen(), c.Get());
    // Destruction has two stages. The objects are marked at once, while the Refs still resolve and
    // can be asked; after the next frame the Refs read nullptr and the canvas has lost the
    // children.
    EXPECT_TRUE(a->gameObject().isDestroyed());
    EXPECT_TRUE(b->gameObject().isDestroyed());
    Frames(1);
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"C"}));
}

TEST_F(UserInterfaceScreenManager, ReplacingAtALevelAboveTheStackActsAsAPush) {
    engine::Ref<Screen> a = Push("A");
    engine::Ref<Screen> b = Push("B");
    // Level 5 lies above a stack of two, so nothing is removed and C goes on top: the count
    // becomes 3 and B is hidden as in a normal push.
    m_screens->ReplaceScreenAtStackLevel("Prefabs/Screens/C", 5);
    Frames(1);
    EXPECT_EQ(m_screens->GetScreenStackCount(), 3);
    ASSERT_NE(a.Get(), nullptr);
    ASSERT_NE(b.Get(), nullptr);
    EXPECT_FALSE(b->gameObject().activeSelf());

    // Level 1 keeps the bottom screen only.
    m_screens->ReplaceScreenAtStackLevel("Prefabs/Screens/B", 1);
    Frames(1);
    EXPECT_EQ(m_screens->GetScreenStackCount(), 2);
    EXPECT_EQ(m_screens->GetScreenStack()[0], a.Get());
    // This Ref belongs to the first B. The screen now on top comes from the same template but is
    // another object.
    EXPECT_EQ(b.Get(), nullptr);
}

TEST_F(UserInterfaceScreenManager, ReplaceSwapsTheTopAndPopDestroysItAtOnceAndGoesBack) {
    engine::Ref<Screen> a = Push("A");
    engine::Ref<Screen> b = Push("B");
    // Swaps only the top: B goes, C takes its place, and A stays underneath, so the count remains
    // 2.
    engine::Ref<Screen> c = m_screens->ReplaceScreen("Prefabs/Screens/C", false);
    EXPECT_EQ(m_screens->GetScreenStackCount(), 2);
    EXPECT_TRUE(b->gameObject().isDestroyed());

    m_screens->PopScreen();
    EXPECT_TRUE(c->gameObject().isDestroyed());
    EXPECT_EQ(m_screens->GetCurrentScreen(), a.Get());
    EXPECT_TRUE(a->gameObject().activeSelf()); // back to the page it covered

    // The bound back button does the same.
    engine::Ref<Screen> d = Push("B");
    // Calls the screen's own handler instead of the manager, and expects the manager's stack to
    // shrink from 2 to 1 all the same.
    d->OnBackPressed();
    EXPECT_TRUE(d->gameObject().isDestroyed());
    EXPECT_EQ(m_screens->GetScreenStackCount(), 1);
}

TEST_F(UserInterfaceScreenManager, MissingTemplatesChangeNothingAndEmptyStacksAreSafe) {
    testing_common::LogCapture log;
    engine::Ref<Screen> a = Push("A");
    EXPECT_EQ(Push("Nope"), nullptr);
    EXPECT_EQ(Push("NoScreen"), nullptr);
    EXPECT_EQ(m_screens->ReplaceScreen("Prefabs/Screens/Nope", false), nullptr);
    EXPECT_EQ(m_screens->ReplaceAllScreens("Prefabs/Screens/NoScreen"), nullptr);
    // One error for each failed call: two pushes, one replace and one replace-all.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
    EXPECT_EQ(m_screens->GetScreenStackCount(), 1);
    EXPECT_TRUE(a->gameObject().activeSelf());
    // The template without a Screen must not leave a half-made object under the canvas, and the
    // failed replacements must not have removed A.
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"A"}));

    m_screens->PopScreen();
    m_screens->PopScreen(); // empty: a warning, nothing else
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(m_screens->GetCurrentScreen(), nullptr);
    // With nothing to replace, the new screen simply becomes the first one on the stack.
    engine::Ref<Screen> b = m_screens->ReplaceScreen("Prefabs/Screens/B", false);
    EXPECT_EQ(m_screens->GetCurrentScreen(), b.Get());
}
