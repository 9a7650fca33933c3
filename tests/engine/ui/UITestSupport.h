#pragma once
// Shared set-up for the UI tests: a fresh world with the UI installed, a known screen size, the game font,
// and helpers that build canvases and elements in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "tests/common/TestWorld.h"

namespace ui_test {

// The content font when the build copied it, else the system copy.
inline const engine::FontAtlas* TestFont() {
    static const std::unique_ptr<engine::FontAtlas> s_font = [] {
        auto font =
            engine::FontAtlas::Load(std::string(PATROLDAY_TEST_CONTENT_DIR) + "/fonts/LiberationSans-Regular.ttf");
        if (!font) {
            font = engine::FontAtlas::Load("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
        }
        return font;
    }();
    return s_font.get();
}

class UITest : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::UI::RegisterTypes();
        engine::UI::SetFont(TestFont());
        ASSERT_NE(TestFont(), nullptr);
        engine::Input::Reset();
        engine::Input::SetScreenSize(1080, 1920);
        engine::UI::Install(world());
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Input::BeginFrame();
        engine::UI::SetFont(nullptr);
        TestWorld::TearDown();
    }

    // One frame with the input fed since the last one.
    void Frame() {
        engine::Input::BeginFrame();
        world().Step(1.0f / 60.0f);
    }
    void Tap(glm::vec2 at) {
        engine::Input::PointerDown(at);
        engine::Input::PointerUp();
        Frame();
    }

    // A screen canvas with the portrait scaler (1080×1920 reference).
    engine::GameObject* ScreenCanvas(const std::string& name = "Canvas", int sortingOrder = 0, bool scaler = true) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->AddComponent<engine::RectTransform>();
        auto* canvas = o->AddComponent<engine::Canvas>();
        canvas->m_sortingOrder = sortingOrder;
        if (scaler) {
            o->AddComponent<engine::CanvasScaler>();
        }
        return o;
    }

    // An element with the given anchors, pivot, anchored position and size delta.
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta) {
        engine::GameObject* o = engine::GameObject::Create(name, &parent->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->m_anchorMin = anchorMin;
        rt->m_anchorMax = anchorMax;
        rt->m_pivot = pivot;
        rt->m_anchoredPosition = position;
        rt->m_sizeDelta = sizeDelta;
        return o;
    }
    // A centred element of a fixed size.
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent, glm::vec2 position, glm::vec2 size) {
        return Element(name, parent, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    }

    // The element's rect in screen pixels after a layout at the current screen size.
    engine::Rect ScreenRect(engine::GameObject* o) {
        m_layout.Update(world(), engine::Input::screenWidth(), engine::Input::screenHeight());
        const int i = m_layout.Find(*o);
        EXPECT_GE(i, 0) << o->name() << " is not laid out";
        return i >= 0 ? m_layout.nodes()[static_cast<size_t>(i)].SpaceRect() : engine::Rect{};
    }

    engine::UILayout m_layout;
};

inline void ExpectRect(const engine::Rect& r, glm::vec2 min, glm::vec2 size, float eps = 0.01f) {
    EXPECT_NEAR(r.min.x, min.x, eps);
    EXPECT_NEAR(r.min.y, min.y, eps);
    EXPECT_NEAR(r.size.x, size.x, eps);
    EXPECT_NEAR(r.size.y, size.y, eps);
}

} // namespace ui_test
