// The touch area's game-wide press event, through the UI event system's pointer handling.

#include "framework/gameplay/TouchArea.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "framework/gameplay/GameplayRegistration.h"
#include "tests/engine/ui/UITestSupport.h"

using ZBGameplay::PressType;
using ZBGameplay::TouchArea;

namespace {

// One journal shared by all listeners, so the order between them is kept. StaticListener has no
// object of its own to write to, which is why this is reached through a function.
std::vector<std::string>& Journal() {
    static std::vector<std::string> s_journal;
    return s_journal;
}

class Listener : public engine::Component {
public:
    std::string label = "l";
    void OnInput(PressType press) { Journal().push_back(label + (press == PressType::DOWN ? ":DOWN" : ":UP")); }
};

void StaticListener(PressType press) {
    Journal().push_back(press == PressType::DOWN ? "static:DOWN" : "static:UP");
}

class GameplayTouchArea : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ZBGameplay::RegisterGameplayTypes();
        Journal().clear();
        // The event and the pressed flag are static and outlive a test, so both are reset here and
        // again in TearDown.
        TouchArea::Input.Clear();
        TouchArea::ResetPressed();
        engine::GameObject* canvas = ScreenCanvas();
        // The touch area covers the top half; the bottom half is empty screen.
        engine::GameObject* area = Box("TouchArea", canvas, {0, 480}, {1080, 960});
        // Alpha is 0, so the image shows nothing, yet the area still takes presses.
        area->AddComponent<engine::Image>()->m_color = engine::Color(0, 0, 0, 0);
        m_area = area->AddComponent<TouchArea>();
        m_first = engine::GameObject::Create("First")->AddComponent<Listener>();
        m_first->label = "first";
        m_second = engine::GameObject::Create("Second")->AddComponent<Listener>();
        m_second->label = "second";
        // Subscription order matters: the expected journals list first before second.
        TouchArea::Input.Subscribe(m_first, &Listener::OnInput);
        TouchArea::Input.Subscribe(m_second, &Listener::OnInput);
        Frame();
    }
    void TearDown() override {
        // Dropped before the base teardown, so the static event keeps no subscriptions to this
        // test's listeners.
        TouchArea::Input.Clear();
        TouchArea::ResetPressed();
        UITest::TearDown();
    }
    void Press(glm::vec2 at) {
        // Input is only set here; the frame that follows lets the UI event system deliver it.
        // Release() works the same way.
        engine::Input::PointerDown(at);
        Frame();
    }
    void Release() {
        engine::Input::PointerUp();
        Frame();
    }

    TouchArea* m_area = nullptr;
    Listener* m_first = nullptr;
    Listener* m_second = nullptr;
};

} // namespace

TEST_F(GameplayTouchArea, APressAndReleaseOnTheAreaReachEverySubscriberInOrder) {
    // The area covers the top half, so y = 1500 lands on it, while y = 300 further down falls on
    // empty screen.
    Press({540, 1500});
    EXPECT_TRUE(TouchArea::pressed());
    Release();
    EXPECT_FALSE(TouchArea::pressed());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first:DOWN", "second:DOWN", "first:UP", "second:UP"}));

    // A press elsewhere is not the area's.
    Journal().clear();
    Press({540, 300});
    Release();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(GameplayTouchArea, TheReleaseWatchEndsAPressOnceWhenAskedTo) {
    for (const bool watch : {true, false}) {
        Journal().clear();
        // The previous pass ends with a direct pointer-down and no matching up, so the pressed
        // flag would otherwise carry over.
        TouchArea::ResetPressed();
        m_area->m_workInScreenTransition = watch;
        // The press reached the area, but its own pointer-up never comes (a screen transition took it).
        m_area->OnPointerDown({});
        // This press misses the area, so its release is not delivered there as a pointer-up. Only
        // the watch can notice it: with the flag set, UP is sent and the press ends; without it,
        // the area stays pressed.
        Press({540, 300});
        Release();
        EXPECT_EQ(TouchArea::pressed(), !watch) << watch;
        EXPECT_EQ(m_area->m_workInScreenTransition, false) << watch;
        const std::vector<std::string> expected =
            watch ? std::vector<std::string>{"first:DOWN", "second:DOWN", "first:UP", "second:UP"}
                  : std::vector<std::string>{"first:DOWN", "second:DOWN"};
        EXPECT_EQ(Journal(), expected) << watch;

        // The flag is spent: the next stray release sends nothing.
        Journal().clear();
        // Presses again without setting the flag. The DOWN entries this writes are cleared next,
        // so the journal shows only what the stray release causes.
        m_area->OnPointerDown({});
        Journal().clear();
        Press({540, 300});
        Release();
        EXPECT_TRUE(Journal().empty()) << watch;
    }
}

TEST_F(GameplayTouchArea, RemovedSubscribersHearNothingAndUnknownRemovalsChangeNothing) {
    TouchArea::Input.Subscribe(&StaticListener);
    EXPECT_EQ(TouchArea::Input.count(), 3u);
    TouchArea::Input.Unsubscribe(m_first, &Listener::OnInput);
    // Finds nothing left to remove, so the count drops only once.
    TouchArea::Input.Unsubscribe(m_first, &Listener::OnInput); // never added twice
    Listener stranger;
    // The method matches but the object does not, so m_second stays subscribed: 3 - 1 = 2.
    TouchArea::Input.Unsubscribe(&stranger, &Listener::OnInput);
    EXPECT_EQ(TouchArea::Input.count(), 2u);
    // Sends straight to the subscribers with no pointer involved. StaticListener was added last,
    // so it hears the event last.
    TouchArea::SendInputEvent(PressType::DOWN);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"second:DOWN", "static:DOWN"}));
    TouchArea::Input.Unsubscribe(&StaticListener);
    TouchArea::Input.Unsubscribe(m_second, &Listener::OnInput);
    // With the last two subscribers gone, Invoke reports false because nobody was there to call.
    EXPECT_FALSE(TouchArea::Input.Invoke(PressType::UP));
}
