// The menu in the booted game: hidden and buttonless for a player, F1 and the on-screen button, the seven
// pages in order, cycling both ways, the frame-time read-out, surviving scene loads, drawing above
// everything and taking the pointer only where it is.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "debugmenu/ZorbelDebugMenu.h"
#include "debugmenu/ZorbelDebugPage.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "tests/common/TestWorld.h"
#include "tests/debugmenu/DebugMenuBoot.h"

using ZBDebug::DebugMenu::ZorbelDebugMenu;
using ZBDebug::DebugMenu::ZorbelDebugPage;

namespace debugmenu_test {
namespace {

// Drives the debug menu in a booted game the way a user would, by key presses and clicks on
// objects named by path, then checks its open state, current page and active objects. HitAt and
// IsMenu work as a pair: the first finds what the pointer would hit at a point of the screen, the
// second tells whether that object belongs to the menu. The tests use them to check who gets the
// pointer while the menu is closed, over its card and outside it. The final test needs no booted
// game and builds a bare world with a menu that has no pages.
class DebugMenuMenu : public DebugMenuBoot {
protected:
    // The topmost object the pointer would hit at a point given in fractions of the screen (from the
    // bottom-left), or null.
    engine::GameObject* HitAt(float fx, float fy) {
        // The layout is built afresh on each call, so the answer reflects which objects are active
        // at that moment and not an earlier frame.
        engine::UILayout layout;
        layout.Update(world(), engine::Input::screenWidth(), engine::Input::screenHeight());
        const int i = layout.Raycast({fx * static_cast<float>(engine::Input::screenWidth()),
                                      fy * static_cast<float>(engine::Input::screenHeight())});
        // A negative index means the ray met nothing. It has to be ruled out before the cast to
        // size_t, which would turn -1 into a huge index.
        return i >= 0 ? layout.nodes()[static_cast<size_t>(i)].object : nullptr;
    }
    bool IsMenu(const engine::GameObject* o) const {
        // Null gives false, so a false result covers both a hit on some other object and a hit on
        // nothing at all.
        return o != nullptr && o->transform().IsChildOf(Menu()->transform());
    }
};

} // namespace

TEST_F(DebugMenuMenu, ThePlayerSeesNothingUntilAskingAndF1OpensAndCloses) {
    ZorbelDebugMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(Find("ZorbelDebugMenu/MenuButton")->activeSelf());
    // Checks the left edge and the centre at four heights, so a closed menu that still caught the
    // pointer would fail here; the streamed y tells which height did.
    for (float y : {0.1f, 0.5f, 0.66f, 0.9f}) {
        EXPECT_FALSE(IsMenu(HitAt(0.02f, y))) << y;
        EXPECT_FALSE(IsMenu(HitAt(0.5f, y))) << y;
    }
    PressF1();
    EXPECT_TRUE(menu->isOpen());
    // Once asked for, the button comes with it (its switch starts on).
    EXPECT_TRUE(Find("ZorbelDebugMenu/MenuButton")->activeSelf());
    PressF1();
    EXPECT_FALSE(menu->isOpen());
    // The button and the footer's close button act on the same open state as F1, so each step here
    // starts from the state the previous one left.
    EXPECT_TRUE(Click("ZorbelDebugMenu/MenuButton"));
    EXPECT_TRUE(menu->isOpen());
    EXPECT_TRUE(Click("ZorbelDebugMenu/Container/Footer/CloseButton"));
    EXPECT_FALSE(menu->isOpen());
}

TEST_F(DebugMenuMenu, TheRunCanAskForTheButtonFromTheStart) {
    // The request is made on the class, not on a menu object, and comes before the restart so that
    // it is already in place when the game boots again.
    ZorbelDebugMenu::SetButtonRequested(true);
    Restart();
    Frames(2);
    EXPECT_TRUE(Find("ZorbelDebugMenu/MenuButton")->activeSelf());
    EXPECT_FALSE(Menu()->isOpen());
    EXPECT_TRUE(Click("ZorbelDebugMenu/MenuButton"));
    EXPECT_TRUE(Menu()->isOpen());
}

TEST_F(DebugMenuMenu, SevenPagesInOrderAndCyclingWrapsBothWays) {
    ZorbelDebugMenu* menu = Menu();
    std::vector<std::string> titles;
    for (const auto& page : menu->pages()) {
        // A null page ends the test here, before the lines below would dereference it.
        ASSERT_TRUE(page);
        titles.push_back(page->title());
        // Paths such as Pages/Core further down rely on the object bearing the page's title as its
        // name.
        EXPECT_EQ(page->gameObject().name(), page->title());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Core", "Vorra", "Debug Menu", "Debugger Settings", "Logger",
                                                "Graphics", "Device Info"}));
    PressF1();
    // Collects the index of each active page. Comparing the result with a one-element list checks
    // two things at once: the right page shows, and no other page was left on.
    auto shown = [&] {
        std::vector<int> active;
        for (size_t i = 0; i < menu->pages().size(); ++i) {
            if (menu->pages()[i]->gameObject().activeSelf()) {
                active.push_back(static_cast<int>(i));
            }
        }
        return active;
    };
    EXPECT_EQ(shown(), std::vector<int>{0});
    // The page's title shows in its title text.
    EXPECT_EQ(Find("ZorbelDebugMenu/Container/Pages/Core/TitleTextObject")->GetComponent<engine::Text>()->text(),
              "Core");
    // Going back from page 0 wraps to 6, the last of seven; the next step wraps 6 to 0, and one
    // more gives 1.
    ASSERT_TRUE(Click("ZorbelDebugMenu/Container/PrevPageButton"));
    EXPECT_EQ(menu->currentPage(), 6);
    EXPECT_EQ(shown(), std::vector<int>{6});
    ASSERT_TRUE(Click("ZorbelDebugMenu/Container/NextPageButton"));
    EXPECT_EQ(menu->currentPage(), 0);
    ASSERT_TRUE(Click("ZorbelDebugMenu/Container/NextPageButton"));
    EXPECT_EQ(shown(), std::vector<int>{1});
    // The Core page lists the versions.
    auto* core = Find("ZorbelDebugMenu/Container/Pages/Core");
    std::vector<std::string> lines;
    // Core is inactive by now, since shown() has just given {1}, yet its lines must still be
    // found; hence the true passed to the search.
    for (auto* text : core->GetComponentsInChildren<engine::Text>(true)) {
        lines.push_back(text->text());
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Version:0.0.1.0"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Editor Version: 0.1.0"), lines.end());
}

TEST_F(DebugMenuMenu, TheFrameTimeReadOutIsSmoothedAndNeverShowsAnEndlessRate) {
    PressF1();
    // Gives the smoothed value 120 frames to settle before the exact text is compared. One
    // sixtieth of a second is 16.67 ms, which shows as 16.7.
    Frames(120);
    const std::string shown = Find("ZorbelDebugMenu/Container/Footer/FPSTitle")->GetComponent<engine::Text>()->text();
    EXPECT_EQ(shown, "16.7 ms (60 fps)");
    EXPECT_NEAR(Menu()->smoothedDeltaTime(), 1.0f / 60.0f, 1e-4f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Zero, negative, NaN and infinite times must all read as 0 ms and 0 fps, because one divided
    // by such a time gives no usable rate. Ordinary values follow 1 / seconds: 0.1 s gives 100 ms
    // and 10 fps.
    const std::vector<std::pair<float, const char*>> cases = {
        {1.0f / 60.0f, "16.7 ms (60 fps)"}, {0.1f, "100.0 ms (10 fps)"}, {0.0f, "0.0 ms (0 fps)"},
        {-1.0f, "0.0 ms (0 fps)"},          {nan, "0.0 ms (0 fps)"},     {inf, "0.0 ms (0 fps)"},
        {0.001f, "1.0 ms (1000 fps)"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(ZorbelDebugMenu::FrameTimeText(seconds), text) << seconds;
    }
}

TEST_F(DebugMenuMenu, TheMenuSurvivesSceneLoads) {
    ZorbelDebugMenu* menu = Menu();
    world().LoadSceneAsync("EngineSmoke", engine::LoadSceneMode::Single);
    Frames(3);
    // The pointer must be the same one as before the load, so a menu rebuilt at another address
    // would not pass.
    ASSERT_EQ(Menu(), menu);
    EXPECT_EQ(menu->pages().size(), 7u);
    PressF1();
    EXPECT_TRUE(menu->isOpen());
    ASSERT_TRUE(Click("ZorbelDebugMenu/Container/NextPageButton"));
    EXPECT_EQ(menu->currentPage(), 1);
}

TEST_F(DebugMenuMenu, ItDrawsAboveEverythingAndTakesThePointerOnlyWhereItIs) {
    const engine::Canvas* own = Menu()->canvas();
    ASSERT_NE(own, nullptr);
    for (const engine::Canvas* canvas : world().FindObjectsOfType<engine::Canvas>(true)) {
        // The menu's own canvas is left out because the strict comparison could not hold against
        // itself. An equal sorting order on another root canvas also fails.
        if (canvas != own && canvas->isRootCanvas()) {
            EXPECT_LT(canvas->m_sortingOrder, own->m_sortingOrder) << canvas->gameObject().Path();
        }
    }
    PressF1();
    EXPECT_TRUE(IsMenu(HitAt(0.5f, 0.5f)));
    EXPECT_TRUE(IsMenu(HitAt(0.9f, 0.15f)));
    // Above the card (the game's top bar) and below it the game keeps the pointer.
    EXPECT_FALSE(IsMenu(HitAt(0.5f, 0.97f)));
    EXPECT_FALSE(IsMenu(HitAt(0.5f, 0.02f)));
}

TEST(DebugMenuEmpty, AMenuWithoutPagesCyclesNothing) {
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Menu");
    auto* menu = object->AddComponent<ZorbelDebugMenu>();
    // An index cannot wrap around a page count of zero, so all three calls must leave the current
    // page at 0 and CurrentPage() null.
    menu->OnNextPagePressed();
    menu->OnPrevPagePressed();
    menu->SetActivePage();
    EXPECT_EQ(menu->currentPage(), 0);
    EXPECT_EQ(menu->CurrentPage(), nullptr);
    menu->OnTogglePressed(); // no container: nothing to show
    EXPECT_FALSE(menu->isOpen());
}

} // namespace debugmenu_test
