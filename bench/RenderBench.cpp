// CPU cost of a frame's rendering work that does not touch the GPU: filling the draw list and building the
// frame plan (batching, text layout, culling), through the null renderer that headless runs use.
#include <benchmark/benchmark.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FontAtlas.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/QualitySettings.h"

namespace {

constexpr int W = 1080;
constexpr int H = 1920;

const engine::FontAtlas& Font() {
    static const auto s_font =
        engine::FontAtlas::Load("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    return *s_font;
}

// 300 visible elements (panels, buttons, icons, fills, rings) and 2,000 glyphs in 50 text runs of 40
// characters each; two stretches of elements sit inside scroll-view clips.
void BuildUIFrame(engine::DrawList& list) {
    list.Clear();
    static const std::string LINE = "Driver: Max Power. Speed 72, limit 60. Fine? OK!"; // 40 glyphs + 9 spaces
    for (int i = 0; i < 300; ++i) {
        const float x = static_cast<float>((i * 37) % (W - 120));
        const float y = static_cast<float>((i * 53) % (H - 120));
        if (i == 100 || i == 200) {
            list.AddUI(engine::UIPushClipCmd{{{0.0f, 0.0f}, {static_cast<float>(W), static_cast<float>(H)}}});
        }
        switch (i % 3) {
        case 0:
            list.AddUI(engine::UIRoundedRectCmd{
                {{x, y}, {110.0f, 60.0f}}, 18.0f, {1.0f, 0.6f, 0.1f, 1.0f}, 3.0f, {0.7f, 0.4f, 0.0f, 1.0f}});
            break;
        case 1: {
            engine::UIImageCmd image;
            image.rect = {{x, y}, {64.0f, 64.0f}};
            // Icons come from one sprite atlas; a few from a second one break the batch.
            image.texture = i % 30 == 1 ? 2 : 1;
            image.fill = {engine::UIFillMethod::Radial360, 0.7f};
            list.AddUI(image);
            break;
        }
        default: {
            engine::UIRoundedRectCmd bar{{{x, y}, {100.0f, 16.0f}}, 8.0f, {0.3f, 0.85f, 0.4f, 1.0f}};
            bar.fill = {engine::UIFillMethod::Horizontal, 0.4f};
            list.AddUI(bar);
            break;
        }
        }
        if (i == 150 || i == 250) {
            list.AddUI(engine::UIPopClipCmd{});
        }
    }
    for (int t = 0; t < 50; ++t) {
        list.AddUI(engine::UITextCmd{
            LINE, 28.0f, {0.1f, 0.1f, 0.15f, 1.0f}, {20.0f, 40.0f + 36.0f * static_cast<float>(t)}, t % 5 == 0});
    }
}

void BuildMeshFrame(engine::DrawList& list) {
    list.Clear();
    list.camera.position = {10.0f, 9.0f, -15.0f};
    for (int i = 0; i < 200; ++i) {
        const auto mesh = static_cast<engine::MeshId>(i % engine::MESH_ID_COUNT);
        const glm::vec3 at(static_cast<float>(i % 3) * 4.0f - 4.0f, 0.5f, static_cast<float>(i) * 1.5f);
        list.meshes.push_back({mesh,
                               glm::translate(glm::mat4(1.0f), at) * glm::scale(glm::mat4(1.0f), {1.9f, 0.8f, 4.0f}),
                               {0.9f, 0.3f, 0.3f, i % 20 == 0 ? 0.5f : 1.0f}});
    }
    list.lines.push_back({{{9.0f, 1.7f, 0.0f}, {0.0f, 1.0f, 20.0f}}, 0.09f, {1.0f, 0.2f, 0.3f, 0.85f}});
}

} // namespace

static void BM_RenderUIFrame300ElementsAnd2000Glyphs(benchmark::State& state) {
    engine::NullRenderer renderer(&Font());
    engine::DrawList list;
    for (auto _ : state) {
        BuildUIFrame(list);
        renderer.Render(list, W, H);
    }
    state.counters["drawCalls"] = renderer.LastFrameStats().drawCalls;
    state.counters["quads"] = renderer.LastFrameStats().uiQuads;
    state.counters["glyphs"] = renderer.LastFrameStats().glyphs;
}
BENCHMARK(BM_RenderUIFrame300ElementsAnd2000Glyphs)->Unit(benchmark::kMicrosecond);

// 200 meshes and a laser line, with the shadow pass (shadows:1, the shipped setting: soft, fitted to the view,
// the opaque meshes as casters) or without it (shadows:0).
static void BM_Render3DFrame200Meshes(benchmark::State& state) {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    const engine::ShadowQuality before = quality.shadows();
    quality.SetShadows(state.range(0) != 0 ? engine::ShadowQuality::All : engine::ShadowQuality::Disable);
    engine::NullRenderer renderer;
    engine::DrawList list;
    for (auto _ : state) {
        BuildMeshFrame(list);
        renderer.Render(list, W, H);
    }
    state.counters["drawCalls"] = renderer.LastFrameStats().drawCalls;
    state.counters["meshes"] = renderer.LastFrameStats().meshInstances;
    state.counters["shadowCasters"] = renderer.LastFrameStats().shadowCasters;
    quality.SetShadows(before);
}
BENCHMARK(BM_Render3DFrame200Meshes)->ArgName("shadows")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_FontWrapParagraph(benchmark::State& state) {
    const std::string text =
        "Drag to aim the laser at a car. Cars over the limit show their speed in red; pull them over, check the "
        "driver's record on the laptop and give a verdict: let them go, fine them or arrest them.";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Font().Wrap(text, 28.0f, 600.0f));
    }
}
BENCHMARK(BM_FontWrapParagraph)->Unit(benchmark::kMicrosecond);
