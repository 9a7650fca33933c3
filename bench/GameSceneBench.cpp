// The shipped game as a player meets it: the Boot scene with its screens, the road and its traffic,
// driven by the autoplay bot through the real input path, stepped frame by frame like the windowed
// runner does, with the scene and UI draw lists built each frame (no GPU). Beside the UI benchmark's
// synthetic list, this one shows what the UI pass costs among the ~560 objects of the real scene.
//
// Counters per frame: ui_us is the UI's own work (the layout and events before Update plus the layout
// refresh and draw list of the render step; ui_pre_update_us the first of those), step_us the whole world
// step, draw_us the scene and UI draw-list building, frame_us everything.
#include <benchmark/benchmark.h>

#include <chrono>
#include <epoxy/gl.h>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>

#include <sys/resource.h>

#include "app/Autoplay.h"
#include "app/Runner.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Window.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr float DT = 1.0f / 60.0f;
// Into the first day: past the start screen, with traffic on the road and the HUD up.
constexpr int WARM_UP_FRAMES = 900;

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

struct GameScene {
    NullBuffer sink;
    std::ostream quiet{&sink};
    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<app::Autoplay> bot;
    engine::DrawList drawList;
    Clock::time_point uiStart;
    Clock::duration uiTime{};
    Clock::duration uiPreUpdateTime{}; // the part of uiTime before Update: layout for input, events
    bool ok = false;

    GameScene() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        app::RegisterAllTypes();
        engine::Paths::SetContentFolder(PATROLDAY_BENCH_CONTENT_DIR);
        engine::Resources::SetContentRoot(PATROLDAY_BENCH_CONTENT_DIR);
        dataDir = std::filesystem::temp_directory_path() / "patrolday-gamescene-bench";
        std::filesystem::remove_all(dataDir);
        engine::Paths::SetDataFolder(dataDir);
        engine::Paths::EnsureDataFolder();
        engine::Prefs::Close(); // in memory: the bench measures frames, not the disk
        engine::Random::InitState(1);
        world = std::make_unique<engine::World>();
        engine::Resources::InstallSceneSource(*world);
        // The UI's pre-update system sits between these two, so their difference is its cost.
        world->AddSystem(engine::FramePhase::PreUpdate, [this] { uiStart = Clock::now(); });
        app::InstallSystems(*world);
        world->AddSystem(engine::FramePhase::PreUpdate, [this] {
            const Clock::duration spent = Clock::now() - uiStart;
            uiTime += spent;
            uiPreUpdateTime += spent;
        });
        std::string error;
        if (world->LoadSceneNow("Boot", error) == nullptr) {
            return;
        }
        engine::Input::SetScreenSize(WIDTH, HEIGHT);
        bot = std::make_unique<app::Autoplay>(1000, app::AutoplaySkill::Good, 1u, quiet);
        for (int i = 0; i < WARM_UP_FRAMES; ++i) {
            Frame();
        }
        ok = true;
    }
    ~GameScene() {
        bot.reset();
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // One frame as the windowed runner makes it; returns the time spent building draw lists.
    Clock::duration Frame() {
        bot->BeforeFrame(*world);
        engine::Input::BeginFrame();
        world->Step(DT);
        const auto t0 = Clock::now();
        engine::SceneRenderer::Build(*world, drawList);
        const auto t1 = Clock::now();
        engine::UIRenderer::Build(*world, drawList, WIDTH, HEIGHT, nullptr);
        const auto t2 = Clock::now();
        uiTime += t2 - t1;
        return t2 - t0;
    }
};

void BM_GameSceneFrame(benchmark::State& state) {
    static GameScene* s_scene = new GameScene(); // one warm-up for every repetition
    GameScene& scene = *s_scene;
    if (!scene.ok) {
        state.SkipWithError("the Boot scene did not load");
        return;
    }
    scene.uiTime = {};
    scene.uiPreUpdateTime = {};
    Clock::duration draw{};
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        draw += scene.Frame();
        total += Clock::now() - start;
        benchmark::DoNotOptimize(scene.drawList.ui.size());
    }
    const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const auto us = [n](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
    state.counters["ui_us"] = us(scene.uiTime);
    state.counters["ui_pre_update_us"] = us(scene.uiPreUpdateTime);
    state.counters["draw_us"] = us(draw);
    state.counters["step_us"] = us(total - draw);
    state.counters["frame_us"] = us(total);
    state.counters["ui_commands"] = static_cast<double>(scene.drawList.ui.size());
    state.counters["objects"] = static_cast<double>(scene.world->objectCount());
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Draws the game scene's frames through the GL renderer into an offscreen target `width` wide (16:9 portrait)
// with the quality settings as they are; each frame waits for the driver to finish.
void DrawGameSceneGL(benchmark::State& state, int width) {
    static GameScene* s_scene = new GameScene();
    GameScene& scene = *s_scene;
    const int height = width * 16 / 9;
    auto window = engine::Window::CreateOffscreen(width, height);
    if (!scene.ok || !window) {
        state.SkipWithError("no game scene or no offscreen GL context");
        return;
    }
    {
        auto renderer = engine::GLRenderer::Create(engine::UI::Font());
        if (!renderer) {
            state.SkipWithError("no GL renderer");
            return;
        }
        engine::DrawList list;
        const auto draw = [&] {
            scene.Frame();
            engine::SceneRenderer::Build(*scene.world, list);
            engine::UIRenderer::Build(*scene.world, list, width, height, renderer.get());
            window->BindFramebuffer();
            renderer->Render(list, width, height);
            renderer->Resolve();
            glFinish();
        };
        // The warm-up frame (shader variants built) and sprite uploads come before the timed frames, as they come
        // during loading in the game.
        for (int i = 0; i < 10; ++i) {
            draw();
        }
        const double cpuBefore = ProcessCpuSeconds();
        for (auto _ : state) {
            draw();
        }
        // All threads' CPU (the software rasteriser's workers too): steadier than wall time on a shared machine.
        state.counters["process_cpu_ms"] =
            (ProcessCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
        state.counters["samples"] = renderer->Samples();
        state.counters["meshes"] = renderer->LastFrameStats().meshInstances;
        state.counters["casters"] = renderer->LastFrameStats().shadowCasters;
        state.counters["shadowMap"] =
            renderer->LastFrameStats().shadowPasses > 0 ? engine::QualitySettings::Current().shadowMapSize() : 0;
    }
}

// The same frames drawn by the GL renderer into an offscreen target of a phone's size (software GL on
// this machine), with the automatic anti-aliasing (msaa:-1) and at MSAA levels 0, 2 and 4, shadows as shipped.
// The time includes waiting for the driver to finish each frame.
void BM_GameSceneGL(benchmark::State& state) {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    const int before = quality.values().antiAliasing;
    quality.SetAntiAliasing(static_cast<int>(state.range(0)));
    DrawGameSceneGL(state, static_cast<int>(state.range(1)));
    quality.SetAntiAliasing(before);
}
BENCHMARK(BM_GameSceneGL)
    ->ArgsProduct({{-1, 0, 2, 4}, {540, 1080}})
    ->ArgNames({"msaa", "width"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The shadow settings' cost on the same frames, with the automatic anti-aliasing: quality 0 (off), 1 (hard), 2
// (soft, the shipped setting) at resolutions 0 (Low) to 2 (High); the map's side for this renderer is the
// shadowMap counter.
void BM_GameSceneGLShadows(benchmark::State& state) {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    const engine::QualitySettings::Values before = quality.values();
    engine::QualitySettings::Values values = before;
    values.antiAliasing = engine::QualitySettings::ANTI_ALIASING_AUTO;
    values.shadows = static_cast<engine::ShadowQuality>(state.range(0));
    values.shadowResolution = static_cast<engine::ShadowResolution>(state.range(1));
    quality.Apply(values);
    DrawGameSceneGL(state, static_cast<int>(state.range(2)));
    quality.Apply(before);
}
BENCHMARK(BM_GameSceneGLShadows)
    ->Args({0, 1, 540})
    ->Args({1, 1, 540})
    ->Args({2, 0, 540})
    ->Args({2, 1, 540})
    ->Args({2, 2, 540})
    ->Args({0, 1, 1080})
    ->Args({2, 1, 1080})
    ->Args({2, 2, 1080})
    ->ArgNames({"shadows", "resolution", "width"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
