// A button's press feedback: it shrinks about its pivot while held (children with it), springs back past
// full size and settles when let go, dips once for a tap too quick to be seen held, never touches the
// Transform (so animated scale still applies), and content can switch it off.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/LoadContext.h"
#include "engine/content/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::GameObject;

namespace {

// Builds the same scene for each case: a 200 by 100 button centred on the canvas, whose middle is
// (540, 960), with a label 30 units above its centre. The label is there so that a case can see
// children move and shrink with the button.
class UIButtonPress : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_canvas = ScreenCanvas("Canvas", 0, false); // pixels = units
        m_object = Box("Button", m_canvas, {0, 0}, {200, 100});
        m_object->AddComponent<engine::Image>();
        m_button = m_object->AddComponent<engine::Button>();
        // Centred at (540, 990), so at full size it covers 490..590 by 980..1000. The offset from
        // the button's middle matters: a centred label would not show about which point it
        // shrinks.
        m_label = Box("Label", m_object, {0, 30}, {100, 20});
    }
    // Reads the laid-out rectangle, not the Transform, so it includes the press feedback, which
    // the Transform's scale leaves out.
    float Width() { return ScreenRect(m_object).size.x; }

    GameObject* m_canvas = nullptr;
    GameObject* m_object = nullptr;
    GameObject* m_label = nullptr;
    engine::Button* m_button = nullptr;
};

} // namespace

TEST_F(UIButtonPress, HeldItShrinksAboutItsPivotAndLetGoItSpringsBack) {
    Frame();
    ui_test::ExpectRect(ScreenRect(m_object), {440, 910}, {200, 100});
    engine::Input::PointerDown({540, 960});
    Frame();
    EXPECT_LT(Width(), 200.0f) << "the press shows in its own frame";
    for (int i = 0; i < 5; ++i) { // 0.1 s in all: past the 0.08 s
        Frame();
    }
    // The held scale is 0.95: 200 by 100 becomes 190 by 95, and keeping the centre at (540, 960)
    // moves the corner to (540 - 95, 960 - 47.5).
    ui_test::ExpectRect(ScreenRect(m_object), {445, 912.5f}, {190, 95});
    // The label's centre is pulled from 30 to 28.5 above the pivot, so y = 988.5. Half its new
    // height of 19 is 9.5, which gives the lower edge 979.
    ui_test::ExpectRect(ScreenRect(m_label), {492.5f, 979.0f}, {95, 19}); // towards the button's pivot
    EXPECT_EQ(m_object->transform().localScale(), glm::vec3(1.0f)) << "the Transform keeps its own scale";

    engine::Input::PointerUp();
    float widest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        Frame();
        // The overshoot lasts only part of the spring, so the width is sampled after every frame;
        // reading it just at the end would miss it.
        widest = std::max(widest, Width());
    }
    EXPECT_GT(widest, 200.5f) << "springs a little past full size";
    EXPECT_LT(widest, 204.0f) << "but only a little";
    EXPECT_FLOAT_EQ(Width(), 200.0f) << "and settles exactly";
}

TEST_F(UIButtonPress, AQuickTapStillDipsOnceAndClicks) {
    int clicks = 0;
    m_button->onClick.Subscribe([&clicks] { ++clicks; });
    Frame();
    Tap({540, 960}); // down and up in one frame
    EXPECT_EQ(clicks, 1);
    float narrowest = 200.0f;
    for (int i = 0; i < 20; ++i) {
        // Sampled before stepping, so that the state left by the tap's own frame counts as well.
        narrowest = std::min(narrowest, Width());
        Frame();
    }
    EXPECT_LT(narrowest, 195.0f);
    EXPECT_FLOAT_EQ(Width(), 200.0f);
}

TEST_F(UIButtonPress, AnimatedScaleStillAppliesAndOffOrDisabledButtonsKeepTheirSize) {
    engine::Input::PointerDown({540, 960});
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    m_object->transform().SetLocalScale(glm::vec3(1.5f, 1.5f, 1.0f)); // what a pop-in animation writes
    // Both scales multiply: 200 * 1.5 * 0.95 = 285. No frame runs between the write and this read,
    // so the rectangle has to follow the Transform's current scale.
    EXPECT_NEAR(Width(), 200.0f * 1.5f * 0.95f, 0.01f);
    engine::Input::PointerUp();
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_NEAR(Width(), 300.0f, 0.01f);
    m_object->transform().SetLocalScale(glm::vec3(1.0f));

    struct Case {
        const char* name;
        float pressScale;
        bool interactable;
    };
    for (const Case& c : {Case{"switched off", 1.0f, true}, Case{"not interactable", 0.95f, false}}) {
        SCOPED_TRACE(c.name);
        // Both fields are written for each case, so the scale of 1 from the first does not leak
        // into the second, where only m_interactable may stop the shrink.
        m_button->m_pressScale = c.pressScale;
        m_button->m_interactable = c.interactable;
        engine::Input::PointerDown({540, 960});
        for (int i = 0; i < 6; ++i) {
            Frame();
            EXPECT_FLOAT_EQ(Width(), 200.0f);
        }
        engine::Input::PointerUp();
        // Covers the dip of a quick tap as well, which a held press does not exercise.
        Tap({540, 960});
        EXPECT_FLOAT_EQ(Width(), 200.0f);
    }
}

TEST_F(UIButtonPress, ContentSetsThePressScale) {
    const auto j = nlohmann::json::parse(R"({
        "name": "Plain",
        "components": [{"type": "engine::RectTransform", "fields": {"m_sizeDelta": [300, 100]}},
                       {"type": "engine::Image"},
                       {"type": "engine::Button", "fields": {"m_pressScale": 1, "m_pressScaleTime": 0.2}}]})");
    engine::LoadContext ctx("inline");
    std::string error;
    auto tree = engine::Resources::BuildObject(j, ctx, error);
    ASSERT_TRUE(tree) << error;
    // The canvas takes the tree over here and the local handle is moved from, so only the returned
    // pointer may be used from now on.
    GameObject* plain = m_canvas->AdoptChild(std::move(tree));
    auto* button = plain->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->m_pressScale, 1.0f);
    EXPECT_FLOAT_EQ(button->m_pressScaleTime, 0.2f);
    // The expected widths in the other cases rest on this default, since they never set 0.95
    // before the first press.
    EXPECT_FLOAT_EQ(engine::Button().m_pressScale, 0.95f) << "on by default";
}
