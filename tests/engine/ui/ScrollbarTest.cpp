// The scroll bar's handle placement per direction, value clamping and steps, dragging; and the elastic
// scroll view's rubber band and spring-back against the clamped one.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::GameObject;
using engine::Scrollbar;

namespace {

// The bar is centred on the screen and covers x 520 to 560 and y 760 to 1160. The pixel positions
// in the tests follow from that, so a change of its size or place has to be carried into them.
class UIScrollbar : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_canvas = ScreenCanvas("Canvas", 0, false);
        m_barObject = Box("Bar", m_canvas, {0, 0}, {40, 400});
        m_barObject->AddComponent<engine::Image>();
        // With no offset and no size delta the handle fills exactly the span between its anchors.
        // The scroll bar can then place it by moving the anchors alone, as fractions of the bar's
        // length.
        GameObject* handle = Element("Handle", m_barObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        handle->AddComponent<engine::Image>();
        m_handle = handle->GetComponent<engine::RectTransform>();
        m_bar = m_barObject->AddComponent<Scrollbar>();
        m_bar->m_handleRect = m_handle;
        m_bar->SetDirection(Scrollbar::Direction::BottomToTop);
    }
    GameObject* m_canvas = nullptr;
    GameObject* m_barObject = nullptr;
    engine::RectTransform* m_handle = nullptr;
    Scrollbar* m_bar = nullptr;
};

} // namespace

TEST_F(UIScrollbar, HandleShowsValueAndSizeInEachDirection) {
    const struct {
        Scrollbar::Direction direction;
        int axis;
        float min;
    } cases[] = {
        {Scrollbar::Direction::BottomToTop, 1, 0.75f * 0.75f},
        {Scrollbar::Direction::TopToBottom, 1, 0.25f * 0.75f},
        {Scrollbar::Direction::LeftToRight, 0, 0.75f * 0.75f},
        {Scrollbar::Direction::RightToLeft, 0, 0.25f * 0.75f},
    };
    for (const auto& c : cases) {
        m_bar->SetDirection(c.direction);
        m_bar->SetSize(0.25f);
        m_bar->SetValue(0.75f);
        EXPECT_FLOAT_EQ(m_handle->m_anchorMin[c.axis], c.min);
        EXPECT_FLOAT_EQ(m_handle->m_anchorMax[c.axis], c.min + 0.25f);
        // Across the bar the handle must fill the full width. The same handle goes from vertical
        // to horizontal within the loop, so anchors left over from the previous axis would show up
        // here.
        EXPECT_FLOAT_EQ(m_handle->m_anchorMin[1 - c.axis], 0.0f);
        EXPECT_FLOAT_EQ(m_handle->m_anchorMax[1 - c.axis], 1.0f);
    }
    // Top-to-bottom, value 0 is at the top: in pixels the handle's top meets the bar's top.
    m_bar->SetDirection(Scrollbar::Direction::TopToBottom);
    m_bar->SetValue(0.0f);
    Frame();
    EXPECT_NEAR(ScreenRect(&m_handle->gameObject()).max().y, 960.0f + 200.0f, 0.01f);
}

TEST_F(UIScrollbar, ValuesAreClampedSnappedAndReported) {
    int reports = 0;
    float last = -1.0f;
    m_bar->onValueChanged.Subscribe([&](float v) {
        ++reports;
        last = v;
    });
    m_bar->SetValue(1.7f);
    EXPECT_FLOAT_EQ(m_bar->value(), 1.0f);
    // Comparisons with NaN are false, so a plain clamp could let it through into the anchors. The
    // bar is expected to turn it into 0, which is a change from 1 and counts as the second report.
    m_bar->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(m_bar->value(), 0.0f);
    m_bar->SetValue(0.0f); // no change, no report
    EXPECT_EQ(reports, 2);
    // Passing false stores the value without telling subscribers, so the count stays at 2.
    m_bar->SetValue(0.3f, false);
    EXPECT_EQ(reports, 2);
    // Five steps are the values 0, 0.25, 0.5, 0.75 and 1. The nearest to 0.6 is 0.5, and
    // subscribers must be given that snapped value, not the one passed in.
    m_bar->m_numberOfSteps = 5;
    m_bar->SetValue(0.6f);
    EXPECT_FLOAT_EQ(m_bar->value(), 0.5f);
    EXPECT_FLOAT_EQ(last, 0.5f);
    m_bar->SetSize(-3.0f);
    EXPECT_FLOAT_EQ(m_bar->size(), 0.0f);
}

TEST_F(UIScrollbar, DraggingTheHandleMovesTheValueOnlyWhenInteractable) {
    m_bar->SetSize(0.25f);
    m_bar->SetValue(0.0f);
    Frame();
    // The handle spans 760..860; grab its centre and drag 150 px up: a third of the 300 px travel.
    engine::Input::PointerDown({540, 810});
    // Each pointer event gets its own frame, so that the bar sees the press on the handle before
    // the move that drags it.
    Frame();
    engine::Input::PointerMove({540, 960});
    Frame();
    engine::Input::PointerUp();
    Frame();
    // The pointer went from 810 to 960, and 150 / 300 of the travel is 0.5.
    EXPECT_NEAR(m_bar->value(), 0.5f, 1e-3f);
    m_bar->SetInteractable(false);
    // The handle's centre is now at 960, so this press lands on it again. Were the bar still
    // interactable, the 140 pixels up would take the value to about 0.97.
    engine::Input::PointerDown({540, 960});
    Frame();
    engine::Input::PointerMove({540, 1100});
    Frame();
    engine::Input::PointerUp();
    Frame();
    EXPECT_NEAR(m_bar->value(), 0.5f, 1e-3f);
}

namespace {

// The view shows 300 units of content 900 tall, so the content can scroll by 600. It hangs from
// the view's top: its y is 0 at the top limit, 600 at the bottom one, and negative when it is
// pulled down too far.
class UIElasticScroll : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_canvas = ScreenCanvas("Canvas", 0, false);
        GameObject* view = Box("View", m_canvas, {0, 0}, {400, 300});
        view->AddComponent<engine::Image>();
        m_scroll = view->AddComponent<engine::ScrollRect>();
        GameObject* content = Element("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900});
        content->AddComponent<engine::Image>();
        m_content = content->GetComponent<engine::RectTransform>();
        m_scroll->m_content = m_content;
        Frame();
    }
    // Drags from the view's centre by dy pixels and keeps holding.
    void DragBy(float dy) {
        // Ten moves, one a frame, end exactly dy from the press. The pointer stays down so that a
        // test can look at the content while it is held, and the test must then call PointerUp
        // itself.
        engine::Input::PointerDown({540, 960});
        Frame();
        for (int i = 1; i <= 10; ++i) {
            engine::Input::PointerMove({540, 960 + dy * static_cast<float>(i) / 10.0f});
            Frame();
        }
    }
    float Y() const { return m_content->m_anchoredPosition.y; }

    GameObject* m_canvas = nullptr;
    engine::ScrollRect* m_scroll = nullptr;
    engine::RectTransform* m_content = nullptr;
};

} // namespace

TEST_F(UIElasticScroll, APullPastTheTopStretchesAndSpringsBack) {
    m_scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    m_scroll->SetElasticity(0.1f);
    DragBy(-300.0f); // pulling the content down, past its top limit
    const float stretched = Y();
    // The held content must lie between -180 and -20: it gives way, but by less than 0.6 of the
    // pull.
    EXPECT_LT(stretched, -20.0f);
    EXPECT_GT(stretched, -300.0f * 0.6f); // resists: less than the finger moved
    engine::Input::PointerUp();
    Frame();
    float previous = Y();
    int frames = 0;
    // The limit of 120 frames keeps the test from hanging if the content does not settle. The
    // stricter bound of 60 is checked after the loop.
    while (std::abs(Y()) > 1e-3f && frames < 120) {
        Frame();
        EXPECT_GE(Y(), previous - 1e-3f); // heads back without overshooting down again
        EXPECT_LE(Y(), 0.0f + 1e-3f);
        previous = Y();
        ++frames;
    }
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    EXPECT_LT(frames, 60); // about m_elasticity × a few: well within a second
    // Within the limits the content follows the finger exactly.
    DragBy(200.0f);
    EXPECT_NEAR(Y(), 200.0f, 1e-3f);
    engine::Input::PointerUp();
    Frame();
    Frame();
    // 200 lies inside the range of 0 to 600, so after the release there is nothing to spring back
    // from and the content must stay put.
    EXPECT_NEAR(Y(), 200.0f, 1e-3f);
}

TEST_F(UIElasticScroll, ClampedStopsAtTheLimitAndUnrestrictedHasNone) {
    // No movement type has been set yet, so this half checks the mode a new ScrollRect starts in.
    DragBy(-300.0f);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    engine::Input::PointerUp();
    Frame();
    m_scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    DragBy(-300.0f);
    engine::Input::PointerUp();
    Frame();
    Frame();
    // The content is still past the top limit some frames after the release, so this mode neither
    // stops it nor pulls it back.
    EXPECT_NEAR(Y(), -300.0f, 1e-3f);
}
