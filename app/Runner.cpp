#include "app/Runner.h"

#include "app/Autoplay.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/SpritePreloader.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "framework/analytics/AnalyticsSettings.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIRenderer.h"

#ifndef PATROLDAY_DEFAULT_CONTENT_DIR
#define PATROLDAY_DEFAULT_CONTENT_DIR "content"
#endif

namespace app {
namespace {

constexpr const char* BOOT_SCENE = "Boot";

int Fail(int code, const std::string& message) {
    engine::Log::Error(message);
    // The message must reach the player even when the log level hides errors.
    if (engine::Log::ConsoleLevel() > engine::LogLevel::Error) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    return code;
}

// The window (or an offscreen context for headless screenshots), the renderer and the frame's draw list.
struct Presenter {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GLRenderer> renderer;
    engine::DrawList drawList;

    bool Open(const Options& options, bool offscreen, std::string& error) {
        window = offscreen ? engine::Window::CreateOffscreen(options.windowWidth, options.windowHeight)
                           : engine::Window::Create({"Patrol Day", options.windowWidth, options.windowHeight, true, true,
                                                     options.fullscreen});
        if (!window) {
            error = offscreen ? "cannot create an offscreen GL context for screenshots" : "cannot open the game window";
            return false;
        }
        // The UI's own atlas: laid out and drawn from one bake.
        renderer = engine::GLRenderer::Create(engine::UI::Font());
        if (!renderer) {
            error = "cannot start the OpenGL renderer";
            return false;
        }
        return true;
    }
    // Builds the draw lists and hands the frame to the driver; returns when the build ended.
    std::chrono::steady_clock::time_point Draw(engine::World& world) {
        engine::SceneRenderer::Build(world, drawList);
        engine::UIRenderer::Build(world, drawList, window->Width(), window->Height(), renderer.get());
        const auto built = std::chrono::steady_clock::now();
        window->BindFramebuffer();
        renderer->Render(drawList, window->Width(), window->Height());
        return built;
    }
    void Capture(const std::string& file) {
        if (engine::Screenshot::Capture(*renderer, window->Width(), window->Height(), file)) {
            engine::Log::Message(fmt::format("Screenshot: {}", file));
        } else {
            engine::Log::Error(fmt::format("{}: cannot write screenshot", file));
        }
    }
};

// Window events become pointer input and application notifications.
void HandleWindowEvents(Presenter& presenter, engine::World& world) {
    for (const engine::WindowEvent& e : presenter.window->PollEvents()) {
        switch (e.type) {
        case engine::WindowEventType::Quit: world.RequestQuit(); break;
        case engine::WindowEventType::PointerDown:
            if (e.pointer == 0 && e.button == 0) {
                engine::Input::PointerDown(e.position);
            }
            break;
        case engine::WindowEventType::PointerMove:
            if (e.pointer == 0) {
                engine::Input::PointerMove(e.position);
            }
            break;
        case engine::WindowEventType::PointerUp:
            if (e.pointer == 0 && e.button == 0) {
                engine::Input::PointerUp();
            }
            break;
        case engine::WindowEventType::KeyDown:
            if (e.key == engine::KeyCode::Escape || e.key == engine::KeyCode::Back) {
                engine::Input::Back();
            } else if (e.key == engine::KeyCode::F11) {
                presenter.window->SetFullscreen(!presenter.window->IsFullscreen());
            }
            break;
        case engine::WindowEventType::Minimized:
        case engine::WindowEventType::FocusLost: world.SendApplicationPause(true); break;
        case engine::WindowEventType::Restored:
        case engine::WindowEventType::FocusGained: world.SendApplicationPause(false); break;
        case engine::WindowEventType::Resized: engine::Input::SetScreenSize(e.width, e.height); break;
        }
    }
}

}  // namespace

int Run(const Options& options) {
    const auto runStart = std::chrono::steady_clock::now();
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::ParseLevel(options.logLevel, level);
    engine::Log::SetConsoleLevel(level);
    if (!options.logFile.empty()) {
        if (!engine::Log::OpenFile(options.logFile)) {
            return Fail(2, fmt::format("{}: cannot open log file", options.logFile));
        }
        engine::Log::SetFileLevel(level);
    }

    engine::Application::SetHeadless(options.headless);
    engine::Application::InstallSignalHandlers();
    engine::Random::InitState(static_cast<int>(options.seed));

    const std::string contentDir = options.contentDir.empty() ? PATROLDAY_DEFAULT_CONTENT_DIR : options.contentDir;
    engine::Paths::SetContentFolder(contentDir);
    engine::Resources::SetContentRoot(contentDir);
    if (!options.dataDir.empty()) {
        engine::Paths::SetDataFolder(options.dataDir);
    }
    if (!engine::Paths::EnsureDataFolder()) {
        return Fail(1, fmt::format("{}: cannot create the data folder", engine::Paths::DataFolder().string()));
    }

    std::optional<engine::InputScript> script;
    if (!options.inputScript.empty()) {
        std::string error;
        script = engine::InputScript::Load(options.inputScript, error);
        if (!script) {
            return Fail(2, error);
        }
    }

    RegisterAllTypes();
    ZBAnalytics::Analytics::AnalyticsSettings::SetCommandLine(options.analyticsEndpoint, options.analyticsCaFile);
    {
        std::string error;
        if (!engine::Resources::Validate(error)) {
            return Fail(2, error);
        }
    }

    engine::Prefs::Open(engine::Paths::DataFolder() / engine::Prefs::FILE_NAME);

    auto world = std::make_unique<engine::World>();
    engine::Resources::InstallSceneSource(*world);
    InstallSystems(*world);
    const std::string sceneName = options.scene.empty() ? BOOT_SCENE : options.scene;
    {
        std::string error;
        if (world->LoadSceneNow(sceneName, error) == nullptr) {
            world.reset();
            engine::Prefs::Close();
            return Fail(2, error);
        }
    }

    std::map<int64_t, std::vector<std::string>> screenshots;
    for (const auto& shot : options.screenshots) {
        const size_t colon = shot.find(':');
        screenshots[std::stoll(shot.substr(0, colon))].push_back(shot.substr(colon + 1));
    }
    Presenter presenter;
    if (!options.headless || !screenshots.empty()) {
        std::string error;
        if (!presenter.Open(options, options.headless, error)) {
            world.reset();
            engine::Prefs::Close();
            return Fail(1, error);
        }
        engine::Input::SetScreenSize(presenter.window->Width(), presenter.window->Height());
    } else {
        // Without pictures the run still pretends to have the window's screen, so that an input script's
        // pixels mean the same with and without screenshots.
        engine::Input::SetScreenSize(options.windowWidth, options.windowHeight);
        engine::DeviceInfo::SetScreen(options.windowWidth, options.windowHeight);
    }
    // Pausing on focus changes only makes sense with a window; the headless run has none.
    bool windowed = !options.headless;

    std::unique_ptr<Autoplay> bot;
    if (options.autoplay) {
        bot = std::make_unique<Autoplay>(options.days, ParseAutoplaySkill(options.autoplaySkill).value_or(AutoplaySkill::Good),
                                         static_cast<uint32_t>(options.seed), std::cout);
    }

    const double dt = options.fixedDt.value_or(1.0 / 60.0);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int64_t frame = 0;
    FramePacer pacer;
    FrameStats stats;
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    int vsyncListener = 0;
    int appliedVsync = quality.vSyncCount();
    if (windowed) {
        presenter.window->SetSwapInterval(appliedVsync);
        vsyncListener = quality.AddListener([&presenter, &appliedVsync](const engine::QualitySettings& q) {
            if (q.vSyncCount() != appliedVsync) {
                appliedVsync = q.vSyncCount();
                presenter.window->SetSwapInterval(appliedVsync);
            }
        });
    }
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::unique_ptr<SpritePreloader> spritesAhead;
    if (windowed) {
        spritesAhead = std::make_unique<SpritePreloader>(engine::Resources::LoadedSprites());
    }
    Clock::time_point lastPresent{};
    Clock::time_point firstPresent{};
    while (true) {
        if (options.frames && frame >= *options.frames) {
            break;
        }
        if (options.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *options.seconds) {
            break;
        }
        if (engine::Application::quitSignalled() || world->quitRequested()) {
            break;
        }
        if (engine::Application::TakeSuspendRequest()) {
            // Going to the background: the pause path saves and posts; the posts get a moment to
            // leave before the process stops, and the game resumes once it is continued.
            world->SendApplicationPause(true);
            engine::net::HttpClient::WaitAll(std::chrono::milliseconds(2000));
            engine::Application::StopUntilContinued();
            world->SendApplicationPause(false);
        }
        if (script) {
            // Events belong to the frame they start, so their messages carry that frame's number.
            engine::Log::SetFrame(engine::Time::frameCount() + 1);
            script->Apply(*world, engine::Time::unscaledTimeAsDouble(), engine::Time::frameCount() + 1);
        }
        if (bot) {
            if (bot->finished()) {
                break;
            }
            engine::Log::SetFrame(engine::Time::frameCount() + 1);
            bot->BeforeFrame(*world);
        }
        const auto frameStart = Clock::now();
        if (windowed) {
            HandleWindowEvents(presenter, *world);
        }
        engine::Input::BeginFrame();
        double frameDt = dt;
        if (windowed) {
            const auto now = Clock::now();
            // A windowed run with --fixed-dt steps game time exactly like a headless one, so a scripted
            // run shows the same frames however fast the machine draws them.
            if (!options.fixedDt) {
                frameDt = std::chrono::duration<double>(now - last).count();
            }
            last = now;
        }
        world->Step(static_cast<float>(frameDt));
        const auto updated = Clock::now();
        ++frame;
        auto shots = screenshots.find(frame);
        if (presenter.window && (windowed || shots != screenshots.end())) {
            const auto built = presenter.Draw(*world);
            const auto submitted = Clock::now();
            if (shots != screenshots.end()) {
                for (const auto& file : shots->second) {
                    presenter.Capture(file);
                }
            }
            if (windowed) {
                // Vsync paces the loop where the driver has it; elsewhere (Xvfb, some drivers) the loop
                // keeps to the target rate itself, so the game neither spins a core nor runs its
                // real-time animations in a blink. The driver draws the frame meanwhile.
                spritesAhead->Step(*presenter.renderer, pacer.Slack() > std::chrono::milliseconds(4));
                pacer.Wait(quality.targetFrameRate(), presenter.window->vsync());
                const auto waited = Clock::now();
                presenter.renderer->Resolve();
                const auto resolved = Clock::now();
                presenter.window->Swap();
                const auto presented = Clock::now();
                if (options.frameStats) {
                    FrameStats::Frame f;
                    f.frame = lastPresent.time_since_epoch().count() != 0 ? ms(presented - lastPresent) : 0.0;
                    f.update = ms(updated - frameStart);
                    f.build = ms(built - updated);
                    f.gpu = ms(submitted - built) + ms(resolved - waited);
                    f.present = ms(presented - resolved);
                    stats.Add(f, presented);
                }
                if (lastPresent.time_since_epoch().count() == 0) {
                    firstPresent = presented;
                }
                lastPresent = presented;
            }
        }
    }
    spritesAhead.reset();
    if (vsyncListener != 0) {
        quality.RemoveListener(vsyncListener);
    }
    if (options.frameStats && windowed) {
        stats.Print(std::cout, 1000.0 / quality.targetFrameRate());
        std::cout << fmt::format("frame stats: first frame presented {:.0f} ms after start, font atlas baked {}x\n",
                                 ms(firstPresent - runStart), engine::FontAtlas::BakeCount());
    }

    // Every way out goes through the quit notification: the save store writes here.
    world->SendApplicationQuit();
    const bool botFailed = bot && bot->failed();
    bot.reset();
    world.reset();
    engine::Prefs::Close();
    engine::Log::CloseFile();
    return botFailed ? 1 : 0;
}

}  // namespace app
