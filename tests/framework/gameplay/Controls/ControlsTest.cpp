/*
 * Drives the two touch controls with made-up pointer input and checks what they report to a
 * recording controllable. DOWN and UP are sent as events and give a start and a stop, while
 * offsets come from stepping the world with the pointer held. Input and the pressed state are
 * reached through static calls and would carry over between tests, so the fixture resets them and
 * fixes the screen at 1000 x 2000 pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/gameplay/Controls/OffsetControl.h"
#include "framework/gameplay/Controls/VirtualJoystick.h"
#include "tests/common/TestWorld.h"

using ZBGameplay::PressType;
using ZBGameplay::TouchArea;

namespace {

// Implements both control interfaces with one set of overrides, counting starts and stops and
// keeping the offsets in order, so the same stick serves either control.
class Stick : public engine::Component, public ZBGameplay::IJoyControllable, public ZBGameplay::IOffsetControllable {
public:
    void ControlChanged(glm::vec2 offset) override { offsets.push_back(offset); }
    void ControlStop() override { ++stops; }
    void ControlStart() override { ++starts; }
    std::vector<glm::vec2> offsets;
    int stops = 0;
    int starts = 0;
};

class ToolkitControls : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::Reset();
        engine::Input::SetScreenSize(1000, 2000);
        stick = engine::GameObject::Create("Car")->AddComponent<Stick>();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Input::BeginFrame();
        TouchArea::ResetPressed();
        TestWorld::TearDown();
    }
    // BeginFrame takes in the pointer position before DOWN is sent, so the control starts from the
    // new point and not the previous one.
    void Press(glm::vec2 at) {
        engine::Input::PointerDown(at);
        engine::Input::BeginFrame();
        TouchArea::SendInputEvent(PressType::DOWN);
    }
    void DragTo(glm::vec2 at) {
        engine::Input::PointerMove(at);
        engine::Input::BeginFrame();
        world().Step(1.0f / 60.0f);
    }
    Stick* stick = nullptr;
};

TEST_F(ToolkitControls, OffsetsAreInScreenWidthsAndWaitForTheDeadZone) {
    auto* control = ZBGameplay::OffsetControl::Instance();
    control->Init();
    control->RegisterControllable(stick);
    Press({100, 100});
    EXPECT_EQ(stick->starts, 1);
    DragTo({140, 100}); // 0.04 of the width: inside the dead zone
    EXPECT_TRUE(stick->offsets.empty());
    // 60 / 1000 = 0.06 is past the dead zone, and it is reported whole, without subtracting the
    // zone.
    DragTo({160, 100});
    ASSERT_EQ(stick->offsets.size(), 1u);
    EXPECT_NEAR(stick->offsets.back().x, 0.06f, 1e-5f);
    EXPECT_NEAR(stick->offsets.back().y, 0.0f, 1e-5f);
    DragTo({140, 100}); // once moving, small offsets are reported too
    EXPECT_NEAR(stick->offsets.back().x, 0.04f, 1e-5f);
    control->m_factor = 2.0f;
    // 50 pixels in y over the width of 1000, times the factor of 2, gives 0.1: the vertical offset
    // is divided by the width too, not by the height.
    DragTo({100, 150});
    EXPECT_NEAR(stick->offsets.back().y, 0.1f, 1e-5f);
    TouchArea::SendInputEvent(PressType::UP);
    EXPECT_EQ(stick->stops, 1);
    const size_t reported = stick->offsets.size();
    DragTo({500, 500});
    EXPECT_EQ(stick->offsets.size(), reported);
    // Without a controllable all input is ignored.
    control->DeregisterControllble();
    Press({0, 0});
    TouchArea::SendInputEvent(PressType::UP);
    EXPECT_EQ(stick->starts, 1);
}

TEST_F(ToolkitControls, TheJoystickLimitsItsReachAndItsGraphicFollows) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    auto* canvasRect = canvas->AddComponent<engine::RectTransform>();
    canvasRect->m_sizeDelta = {1080, 2160};
    engine::GameObject* graphic = engine::GameObject::Create("Joystick", &canvas->transform());
    auto* graphicRect = graphic->AddComponent<engine::RectTransform>();
    graphic->SetActive(false);
    auto* joystick = ZBGameplay::VirtualJoystick::Instance();
    joystick->Init();
    joystick->m_canvas = canvasRect;
    joystick->RegisterUIVisuals(graphic);
    joystick->RegisterControllable(stick);
    // UP always stops once, even before any offset.
    Press({500, 1000});
    EXPECT_TRUE(graphic->activeSelf());
    EXPECT_NEAR(graphicRect->m_anchoredPosition.x, 0.0f, 1e-3f);
    TouchArea::SendInputEvent(PressType::UP);
    EXPECT_EQ(stick->stops, 1);
    EXPECT_TRUE(stick->offsets.empty());
    EXPECT_FALSE(graphic->activeSelf());
    // A 500-pixel drag on a 1000-pixel screen: an offset of 0.3, the press point 300 pixels behind.
    Press({200, 1000});
    // The raw offset is (700 - 200) / 1000 = 0.5. Cutting it to 0.3 moves the press point to 700 -
    // 300 = 400, and later drags are measured from there.
    DragTo({700, 1000});
    ASSERT_FALSE(stick->offsets.empty());
    EXPECT_NEAR(glm::length(stick->offsets.back()), 0.3f, 1e-5f);
    EXPECT_NEAR(joystick->m_initialMousePress.x, 400.0f, 1e-3f);
    // The graphic sits at the new press point in canvas units: (400 / 1000 - 0.5) × 1080.
    EXPECT_NEAR(graphicRect->m_anchoredPosition.x, -108.0f, 1e-2f);
    EXPECT_NEAR(graphicRect->m_anchoredPosition.y, 0.0f, 1e-2f);
    // Within reach the press point stays put.
    DragTo({500, 1100});
    // From (400, 1000) to (500, 1100) is (0.1, 0.1), a length of about 0.14 and so under the limit
    // of 0.3.
    EXPECT_NEAR(joystick->m_initialMousePress.x, 400.0f, 1e-3f);
    EXPECT_NEAR(stick->offsets.back().x, 0.1f, 1e-5f);
    EXPECT_NEAR(stick->offsets.back().y, 0.1f, 1e-5f);
}

} // namespace
