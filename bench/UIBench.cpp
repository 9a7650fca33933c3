// CPU cost of one UI frame without the GPU: the layout pass (scaler, anchors, layout groups, text measure)
// plus turning the canvas into draw-list commands, for 300 visible elements carrying 2,000 glyphs of text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

const engine::FontAtlas* Font() {
    // The static is set up on the first call only, so the benchmarks share one loaded font and
    // neither reads the file inside its timed loop. Callers get a raw pointer, while the static
    // keeps the font until the program exits.
    static const auto s_font =
        engine::FontAtlas::Load("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    return s_font.get();
}

engine::RectTransform* Rect(engine::GameObject* o) {
    return o->AddComponent<engine::RectTransform>();
}

// 100 rows in a vertical list, each a horizontal row of a rounded background, a radial-fill icon and a
// 20-character rich-text label: 300 elements, 2,000 glyphs.
struct UIScene {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    // Raw pointers to the labels in row order, kept so that a benchmark can rewrite the texts or
    // count their glyphs without searching the world. They are for use only while this scene
    // exists.
    std::vector<engine::Text*> texts;

    UIScene() {
        engine::UI::SetFont(Font());
        world->CreateScene("Bench");
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        Rect(canvas);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject* list = engine::GameObject::Create("List", &canvas->transform());
        auto* lr = Rect(list);
        // Anchors at opposite corners with a zero size delta stretch the list over the whole
        // canvas.
        lr->m_anchorMin = {0, 0};
        lr->m_anchorMax = {1, 1};
        lr->m_sizeDelta = {0, 0};
        auto* vertical = list->AddComponent<engine::VerticalLayoutGroup>();
        vertical->m_spacing = 2;
        list->AddComponent<engine::CanvasGroup>()->m_alpha = 0.9f;
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* row = engine::GameObject::Create("Row", &list->transform());
            Rect(row);
            auto* bg = row->AddComponent<engine::Image>();
            bg->m_cornerRadius = 8;
            bg->m_outlineWidth = 2;
            auto* h = row->AddComponent<engine::HorizontalLayoutGroup>();
            h->m_spacing = 8;
            h->m_padding = {8, 8, 2, 2};
            engine::GameObject* icon = engine::GameObject::Create("Icon", &row->transform());
            Rect(icon);
            auto* image = icon->AddComponent<engine::Image>();
            image->m_type = engine::Image::Type::Filled;
            image->m_fillAmount = 0.6f;
            engine::GameObject* label = engine::GameObject::Create("Label", &row->transform());
            Rect(label);
            auto* text = label->AddComponent<engine::Text>();
            text->m_fontSize = 14;
            // The number runs from 1000 to 1099, always four digits, so every row carries the same
            // count of glyphs.
            text->m_text = "Plate <b>AB-" + std::to_string(1000 + i) + "</b> 72 km/h ok"; // 20 glyphs and 4 spaces
            texts.push_back(text);
        }
    }
    // The destructor body runs before the members are destroyed, so the font is cleared while the
    // world still exists. The next scene sets it again.
    ~UIScene() { engine::UI::SetFont(nullptr); }
};

// The scene and the list are built before the loop, so their cost is not timed. The texts stay the
// same from one frame to the next.
void BM_UIFrameLayoutAndDrawList(benchmark::State& state) {
    UIScene scene;
    engine::DrawList list;
    int glyphs = 0;
    for (auto _ : state) {
        // Clearing is part of the timed frame. It also means that the counter read after the loop
        // covers the last frame and not the sum of all of them.
        list.Clear();
        engine::UIRenderer::Build(*scene.world, list, 1080, 1920);
        // Keeps the compiler from treating the built commands as unused.
        benchmark::DoNotOptimize(list.ui.data());
    }
    // Counting happens after the timed loop. With 100 labels of 20 glyphs the sum is 2,000, which
    // confirms the size of the load.
    for (const auto* t : scene.texts) {
        glyphs += t->LayoutAt(0).glyphs;
    }
    state.counters["commands"] = static_cast<double>(list.ui.size());
    state.counters["elements"] = static_cast<double>(engine::UIRenderer::lastLayout().nodes().size());
    state.counters["glyphs"] = glyphs;
}
BENCHMARK(BM_UIFrameLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

// The same frame when every label changes (a running timer on each row): the text is re-laid out too.
void BM_UIFrameWithChangingTexts(benchmark::State& state) {
    UIScene scene;
    engine::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < scene.texts.size(); ++i) {
            // The remainder keeps the number between 1000 and 9999, so the glyph count never
            // changes, only the content. In frame 1, row 0 shows 1001 and row 99 shows 1100; when
            // frame plus row reaches 9000 the number is back at 1000. Building the strings is part
            // of the measured time.
            scene.texts[i]->m_text =
                "Plate <b>AB-" + std::to_string(1000 + (frame + static_cast<int>(i)) % 9000) + "</b> 72 km/h ok";
        }
        list.Clear();
        engine::UIRenderer::Build(*scene.world, list, 1080, 1920);
        benchmark::DoNotOptimize(list.ui.data());
    }
}
BENCHMARK(BM_UIFrameWithChangingTexts)->Unit(benchmark::kMicrosecond);

} // namespace
