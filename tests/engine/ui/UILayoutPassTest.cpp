#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/render/DrawList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::GameObject;

namespace {

std::vector<std::string>& Taps() {
    static std::vector<std::string> s_taps;
    return s_taps;
}

// Notes which element the pointer went down on.
class TapJournal : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(const engine::PointerEventData&) override { Taps().push_back(gameObject().name()); }
};

// Slides its element up by `step` units in every Update, as a tween or a scrolling list would.
class Slider : public engine::Component {
public:
    void Update() override { GetComponent<engine::RectTransform>()->m_anchoredPosition.y += step; }
    float step = 250.0f; // more than the box's height: its rects of two frames do not overlap
};

class UILayoutPasses : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Taps().clear();
        m_canvas = ScreenCanvas("Canvas", 0, false); // pixels = units
        m_box = Target("Box", {0.0f, -700.0f});
    }

    GameObject* Target(const std::string& name, glm::vec2 position) {
        GameObject* o = Box(name, m_canvas, position, {200.0f, 200.0f});
        o->AddComponent<engine::Image>();
        o->AddComponent<TapJournal>();
        return o;
    }
    engine::UILayout& Shared() { return *engine::UI::Layout(world()); }
    uint64_t Passes() { return Shared().passCount(); }

    // One frame as a windowed run makes it: the step, then the draw list. Returns the passes it took.
    uint64_t DrawnFrame() {
        const uint64_t before = Passes();
        Frame();
        m_drawn.ui.clear();
        engine::UIRenderer::Build(world(), m_drawn, engine::Input::screenWidth(), engine::Input::screenHeight());
        return Passes() - before;
    }
    uint64_t HeadlessFrame() {
        const uint64_t before = Passes();
        Frame();
        return Passes() - before;
    }
    // The rect of the last drawn rounded rect (the box's image), in screen pixels.
    engine::Rect DrawnRect() const {
        for (const auto& c : m_drawn.ui) {
            if (const auto* r = std::get_if<engine::UIRoundedRectCmd>(&c)) {
                return {r->rect.position, r->rect.size};
            }
        }
        ADD_FAILURE() << "nothing drawn";
        return {};
    }

    GameObject* m_canvas = nullptr;
    GameObject* m_box = nullptr;
    engine::DrawList m_drawn;
};

} // namespace

TEST_F(UILayoutPasses, OnePassPerFrameHeadlessAndWhenDrawn) {
    ASSERT_NE(engine::UI::Layout(world()), nullptr);
    HeadlessFrame();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(HeadlessFrame(), 1u) << "headless frame " << i;
    }
    DrawnFrame(); // the first drawn frame's events still had no drawn pass to use
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(DrawnFrame(), 1u) << "drawn frame " << i;
    }
    // Drawing stops (a headless stretch of a run that draws only screenshot frames): the events lay out again.
    HeadlessFrame();
    EXPECT_EQ(HeadlessFrame(), 1u);
}

TEST_F(UILayoutPasses, EventsLayOutAgainWhenTheTreeOrScreenChangedSinceDrawing) {
    engine::GameObject* other = Target("Other", {300.0f, 0.0f});
    engine::GameObject* holder = Box("Holder", m_canvas, {0.0f, 500.0f}, {100.0f, 100.0f});
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"element created",
         [&] {
             Target("Late", {0.0f, -500.0f});
         }},
        {"component removed",
         [&] { world().DestroyImmediate(world().FindByPath("Canvas/Late")->GetComponent<engine::Image>()); }},
        {"element deactivated", [&] { other->SetActive(false); }},
        {"element activated", [&] { other->SetActive(true); }},
        {"component disabled", [&] { other->GetComponent<engine::Image>()->SetEnabled(false); }},
        {"component enabled", [&] { other->GetComponent<engine::Image>()->SetEnabled(true); }},
        {"element reparented", [&] { other->transform().SetParent(&holder->transform()); }},
        {"sibling order changed", [&] { m_box->transform().SetAsLastSibling(); }},
        {"screen resized", [&] { engine::Input::SetScreenSize(720, 1280); }},
    };
    DrawnFrame();
    for (const auto& [what, change] : changes) {
        ASSERT_EQ(DrawnFrame(), 1u) << "before: " << what;
        change();
        EXPECT_EQ(DrawnFrame(), 2u) << what;
    }
    // A destroy lands at the end of the frame that asked for it, before that frame's drawing: the drawn
    // pass already lacks the object, and the next events use it.
    world().Destroy(world().FindByPath("Canvas/Late"));
    EXPECT_EQ(DrawnFrame(), 1u);
    EXPECT_EQ(world().FindByPath("Canvas/Late"), nullptr);
    EXPECT_EQ(DrawnFrame(), 1u);
}

TEST_F(UILayoutPasses, TapLandsOnWhatWasDrawnAfterTheElementMovedInUpdate) {
    auto* slider = m_box->AddComponent<Slider>();
    DrawnFrame();
    DrawnFrame();
    const engine::Rect drawn = DrawnRect();
    // The draw list shows the box where this frame's Update put it, and the events reuse that pass.
    const int index = Shared().Find(*m_box);
    ASSERT_GE(index, 0);
    ui_test::ExpectRect(Shared().nodes()[static_cast<size_t>(index)].SpaceRect(), drawn.min, drawn.size);

    // Where the player saw it: a hit, although the box moves again in the Update of the frame that handles it.
    engine::Input::PointerDown(drawn.center());
    engine::Input::PointerUp();
    DrawnFrame();
    EXPECT_EQ(Taps(), std::vector<std::string>{"Box"});
    // Where it had been a frame earlier: nothing.
    Taps().clear();
    engine::Input::PointerDown(DrawnRect().center() - glm::vec2(0.0f, slider->step));
    engine::Input::PointerUp();
    DrawnFrame();
    EXPECT_TRUE(Taps().empty());

    // The input script's CLICK presses the centre of the drawn rect, from the same pass.
    Taps().clear();
    const engine::Rect before = DrawnRect();
    std::string error;
    const uint64_t passes = Passes();
    ASSERT_TRUE(engine::InputScript::Click(world(), "Canvas/Box", error)) << error;
    EXPECT_EQ(Passes(), passes) << "CLICK laid out again although nothing changed since drawing";
    DrawnFrame();
    EXPECT_EQ(engine::Input::mousePosition(), before.center());
    EXPECT_EQ(Taps(), std::vector<std::string>{"Box"});
}
