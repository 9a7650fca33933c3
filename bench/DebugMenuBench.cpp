// The debug menu's costs: 10,000 log messages through the log into the viewer's two text areas (the
// Logger page's and the console's: tag removal, time tags, wrapping, styling), with the page refreshed
// once at the end as a frame would; and one frame of a world holding only the open menu (its update,
// the UI layout pass and the draw list), against the same menu closed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "debugmenu/DebugMenuRegistration.h"
#include "debugmenu/ZorbelDebugMenu.h"
#include "debugmenu/logger/DebugLogger.h"
#include "engine/anim/Animation.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIRenderer.h"
#include "framework/core/CoreRegistration.h"

namespace {

// Loaded on the first call and kept for the life of the process, so the raw pointer handed to the
// UI outlives every scene built here.
const engine::FontAtlas* Font() {
    static const auto s_font =
        engine::FontAtlas::Load("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    return s_font.get();
}

// What a run logs: plain lines, the framework's system lines with a call and a flag, warnings, errors
// with mark-up, and now and then a long one that wraps several times.
std::vector<std::string> Messages() {
    std::vector<std::string> m;
    // Ten kinds, ten messages of each. Only the spawner line uses `i` (3, 13, up to 93), so the
    // list holds 19 different texts: nine fixed ones and ten spawner lines.
    for (int i = 0; i < 100; ++i) {
        switch (i % 10) {
        case 0:
            m.push_back("STATE: COP_SCENE");
            break;
        case 1:
            m.push_back("AUDIO :: Play(ButtonPositive) channel 2");
            break;
        case 2:
            m.push_back("HAPTICS :: Trigger(SELECTION) enabled true");
            break;
        case 3:
            m.push_back("Spawner: car " + std::to_string(i) + " in lane 2 at speed 46");
            break;
        case 4:
            m.push_back("SAVE_DATA :: Save() wrote 3 buckets, dirty false");
            break;
        case 5:
            m.push_back("<b>Round</b> 2 of <color=#ff0000>day 3</color> started");
            break;
        case 6:
            m.push_back("A longer message, of the kind a designer writes when a record is missing a field and "
                        "the loader explains which file, which path and what it expected instead.");
            break;
        case 7:
            m.push_back("POPUP_MANAGER :: Show(PopUpSettings) 1 open");
            break;
        case 8:
            m.push_back("Car 17 pulled over in bay 1");
            break;
        default:
            m.push_back("Screen: GAME_SCREEN");
            break;
        }
    }
    return m;
}

// A world with just the two text areas and the logger that fills them. The raw pointers refer to
// components living in `world`, so they are good only as long as it is. GameObject::Create takes
// no world, which is why the world is made by its member initialiser, before the constructor body
// creates objects.
struct ViewerScene {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::Text* page = nullptr;
    engine::Text* console = nullptr;
    ZBDebug::DebugMenu::DebugLogger* logger = nullptr;

    ViewerScene() {
        engine::UI::SetFont(Font());
        world->CreateScene("Bench");
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->m_referenceResolution = {540, 960};
        page = Area(canvas, {441, 680}, 25);
        console = Area(canvas, {510, 800}, 32);
        logger = engine::GameObject::Create("Menu")->AddComponent<ZBDebug::DebugMenu::DebugLogger>();
        // Both areas are handed over here; the benchmark later asks for the logger's output by
        // these same pointers.
        logger->Initialize({page, console});
    }
    static engine::Text* Area(engine::GameObject* canvas, glm::vec2 size, float fontSize) {
        engine::GameObject* o = engine::GameObject::Create("Area", &canvas->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->m_sizeDelta = size;
        auto* text = o->AddComponent<engine::Text>();
        text->m_fontSize = fontSize;
        // Long lines are not broken by the text component, so the line breaks have to be in the
        // string it is given.
        text->m_horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
        return text;
    }
};

void BM_LogViewer10000Messages(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    const std::vector<std::string> messages = Messages();
    size_t lines = 0;
    for (auto _ : state) {
        // Each iteration gets a new scene, built with the clock stopped, so that only logging and
        // display are measured.
        state.PauseTiming();
        auto scene = std::make_unique<ViewerScene>();
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i) {
            const std::string& text = messages[static_cast<size_t>(i) % messages.size()];
            // Gives 400 warnings and 9600 plain messages. As 25 divides the list's 100 entries,
            // the warnings are always entries 0, 25, 50 and 75: the state line and the mark-up
            // line.
            if (i % 25 == 0) {
                engine::Log::Warning(text);
            } else {
                engine::Log::Message(text);
            }
        }
        // The one refresh per area, inside the timed part, after all the messages are in.
        scene->logger->DisplayLastLogs(scene->page);
        scene->logger->DisplayLastLogs(scene->console);
        state.PauseTiming();
        // Must be read before the scene is reset, since the lines belong to its logger. Each
        // iteration overwrites the value, so the counter reports the last one.
        lines = scene->logger->LoggerTextOf(scene->page)->LoggerLines().size();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["page_lines"] = static_cast<double>(lines);
    // The console level is shared by the whole process, so it is set back for whatever runs next.
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_LogViewer10000Messages)->Unit(benchmark::kMillisecond);

// A world whose only content is the debug menu prefab. The constructor leaves the menu closed or
// open on the wanted page with one frame already made; Frame then repeats the same work for each
// timed iteration.
struct MenuScene {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    ZBDebug::DebugMenu::ZorbelDebugMenu* menu = nullptr;
    engine::DrawList drawList;

    explicit MenuScene(bool open, int page) {
        // A static local, so the types are registered and the content root set once per process,
        // although a scene is built for each argument set and possibly several times for one.
        static const bool registered = [] {
            engine::UI::RegisterTypes();
            engine::Animation::RegisterTypes();
            ZBCore::RegisterCoreTypes();
            ZBDebug::DebugMenu::RegisterDebugMenuTypes();
            engine::Resources::SetContentRoot(PATROLDAY_BENCH_CONTENT_DIR);
            return true;
        }();
        (void)registered;
        engine::UI::SetFont(Font());
        // The same size that Frame passes to the draw list build; change both together.
        engine::Input::SetScreenSize(540, 960);
        engine::UI::Install(*world);
        world->CreateScene("Bench");
        engine::GameObject* model = engine::Resources::LoadTemplate("Prefabs/DebugMenu/ZorbelDebugMenu");
        world->Instantiate(*model);
        // Asked for only after the prefab is instantiated, as the menu component comes with it.
        menu = ZBDebug::DebugMenu::ZorbelDebugMenu::Instance();
        if (open) {
            menu->OnTogglePressed();
            // `page` counts presses of the next-page button from the page the menu opens on: 0
            // stays there, 5 moves five pages on. It has no effect on a closed menu.
            for (int i = 0; i < page; ++i) {
                menu->OnNextPagePressed();
            }
        }
        // Takes the first frame, with its start-up work, out of the timing.
        Frame();
    }
    void Frame() {
        engine::Input::BeginFrame();
        world->Step(1.0f / 60.0f);
        // Built after the step, so it draws the state this frame's update left. The list is a
        // member and is used again each frame; no renderer is passed, so nothing reaches a GPU.
        engine::UIRenderer::Build(*world, drawList, 540, 960, nullptr);
    }
};

void BM_DebugMenuFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    MenuScene scene(state.range(0) != 0, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        scene.Frame();
    }
    // Without the label the closed and open rows would differ only in their argument numbers.
    state.SetLabel(state.range(0) != 0 ? "open" : "closed");
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
// Closed; open on the Core page; open on the Graphics page (the most elements).
BENCHMARK(BM_DebugMenuFrame)->Args({0, 0})->Args({1, 0})->Args({1, 5})->Unit(benchmark::kMicrosecond);

} // namespace
