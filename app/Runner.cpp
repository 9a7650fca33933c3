#include "app/Runner.h"

#include "app/Autoplay.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/SpritePreloader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "debugmenu/ZorbelDebugMenu.h"
#include "engine/anim/AnimationAssets.h"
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
#include "engine/ui/UI.h"
#include "engine/ui/UIRenderer.h"
#include "framework/analytics/AnalyticsSettings.h"

#ifndef PATROLDAY_DEFAULT_CONTENT_DIR
#define PATROLDAY_DEFAULT_CONTENT_DIR "content"
#endif

namespace app {
namespace {

constexpr const char* BOOT_SCENE = "Boot";

// Milliseconds since the kernel started this process (its exec, before the libraries load), at the
// kernel clock's tick resolution; negative when it cannot be read.
double MsSinceExec() {
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (stat == nullptr) {
        return -1.0;
    }
    char line[1024] = {};
    const size_t read = std::fread(line, 1, sizeof(line) - 1, stat);
    std::fclose(stat);
    line[read] = '\0';
    // The command name may hold spaces and parentheses: the fields that count come after the last ')'.
    const char* fields = std::strrchr(line, ')');
    unsigned long long startTicks = 0;
    if (fields == nullptr ||
        std::sscanf(fields + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                    &startTicks) != 1) {
        return -1.0;
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
            static_cast<double>(startTicks) / ticksPerSecond) *
           1000.0;
}

int Fail(int code, const std::string& message) {
    engine::Log::Error(message);
    // The message must reach the player even when the log level hides errors.
    if (engine::Log::ConsoleLevel() > engine::LogLevel::Error) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    return code;
}

} // namespace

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
    bool Capture(const std::string& file) {
        if (engine::Screenshot::Capture(*renderer, window->Width(), window->Height(), file)) {
            engine::Log::Message(fmt::format("Screenshot: {}", file));
            return true;
        }
        engine::Log::Error(fmt::format("{}: cannot write screenshot", file));
        return false;
    }
};

namespace {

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
            if (!e.repeat && (e.key == engine::KeyCode::Escape || e.key == engine::KeyCode::Back)) {
                engine::Input::Back();
            } else if (!e.repeat && e.key == engine::KeyCode::F11) {
                presenter.window->SetFullscreen(!presenter.window->IsFullscreen());
            }
            engine::Input::KeyDown(e.key, e.shift, e.control, e.repeat);
            break;
        case engine::WindowEventType::TextInput:
            engine::Input::TextInput(e.text);
            break;
        case engine::WindowEventType::Minimized:
        case engine::WindowEventType::FocusLost: world.SendApplicationPause(true); break;
        case engine::WindowEventType::Restored:
        case engine::WindowEventType::FocusGained: world.SendApplicationPause(false); break;
        case engine::WindowEventType::Resized: engine::Input::SetScreenSize(e.width, e.height); break;
        }
    }
}

// A windowed run on a machine without a display would fall back to SDL's offscreen driver and play on
// with nothing to see. An explicit SDL_VIDEODRIVER is the user's own choice.
bool HasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// ALSA's error hook: its messages are not ours to print.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Sound libraries print to stderr when there is no sound card (ALSA's "cannot find card '0'", OpenAL's
// own lines), whatever our log level. Only a debug log wants them. ALSA is reached through dlopen, so
// that the game does not link it: it is the library the sound device loads anyway.
void QuietSoundLibraries(engine::LogLevel level) {
    if (level <= engine::LogLevel::Debug) {
        return;
    }
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (auto setHandler = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler"))) {
            setHandler(&SilentAlsaError);
        }
        // Kept loaded: the handler must stay valid for the sound device's whole life.
    }
}

} // namespace

Runner::Runner(const Options& options) : m_options(options), m_runStart(std::chrono::steady_clock::now()) {}

Runner::~Runner() {
    if (!m_shutDown) {
        ShutDown();
    }
}

int Runner::SetUp() {
    const engine::LogLevel level = m_options.logLevel;
    engine::Log::SetConsoleLevel(level);
    if (!m_options.logFile.empty()) {
        if (!engine::Log::OpenFile(m_options.logFile)) {
            return Fail(2, fmt::format("{}: cannot open log file", m_options.logFile));
        }
        engine::Log::SetFileLevel(level);
    }
    QuietSoundLibraries(level);

    m_windowed = !m_options.headless;
    if (m_windowed && !HasDisplay()) {
        return Fail(1, "No display to open the game window on (DISPLAY is not set). Run it with --headless, or "
                       "under a virtual display: xvfb-run -a make play");
    }

    engine::Application::SetHeadless(m_options.headless);
    engine::Application::InstallSignalHandlers();
    engine::Random::InitState(static_cast<int>(m_options.seed));

    const std::string contentDir = m_options.contentDir.empty() ? PATROLDAY_DEFAULT_CONTENT_DIR : m_options.contentDir;
    engine::Paths::SetContentFolder(contentDir);
    engine::Resources::SetContentRoot(contentDir);
    if (!m_options.dataDir.empty()) {
        engine::Paths::SetDataFolder(m_options.dataDir);
    }
    if (!engine::Paths::EnsureDataFolder()) {
        return Fail(1, fmt::format("{}: cannot create the data folder", engine::Paths::DataFolder().string()));
    }

    if (!m_options.inputScript.empty()) {
        std::string error;
        m_script = engine::InputScript::Load(m_options.inputScript, error);
        if (!m_script) {
            return Fail(2, error);
        }
    }

    RegisterAllTypes();
    ZBAnalytics::Analytics::AnalyticsSettings::SetCommandLine(m_options.analyticsEndpoint, m_options.analyticsCaFile);
    {
        std::string error;
        // Every record, template and animation is checked before anything plays: a bad file stops the
        // start with its name and JSON path instead of misbehaving later.
        if (!engine::Resources::Validate(error) || !engine::AnimationAssets::ValidateAll(error)) {
            return Fail(2, error);
        }
    }

    // Nothing touches the store before the folder is ours.
    {
        std::string message;
        switch (m_lock.Acquire(engine::Paths::DataFolder(), message)) {
        case engine::DataFolderLock::Result::Held:
            break;
        case engine::DataFolderLock::Result::Busy:
            return Fail(1, fmt::format("Cannot start: {}. Close that game first, or give this one another folder "
                                       "with --data-dir DIR.",
                                       message));
        case engine::DataFolderLock::Result::Unlocked:
            engine::Log::Warning(message);
            break;
        }
    }
    engine::Prefs::Open(engine::Paths::DataFolder() / engine::Prefs::FILE_NAME);

    ZBDebug::DebugMenu::ZorbelDebugMenu::SetButtonRequested(m_options.debugMenu);
    m_world = std::make_unique<engine::World>();
    engine::Resources::InstallSceneSource(*m_world);
    InstallSystems(*m_world);
    const std::string sceneName = m_options.scene.empty() ? BOOT_SCENE : m_options.scene;
    {
        std::string error;
        if (m_world->LoadSceneNow(sceneName, error) == nullptr) {
            return Fail(2, error);
        }
    }
    m_ran = true;

    for (const ScreenshotRequest& shot : m_options.screenshots) {
        m_screenshots[shot.frame].push_back(shot.file);
    }
    m_presenter = std::make_unique<Presenter>();
    if (m_windowed || !m_screenshots.empty()) {
        std::string error;
        if (!m_presenter->Open(m_options, m_options.headless, error)) {
            return Fail(1, error);
        }
        engine::Input::SetScreenSize(m_presenter->window->Width(), m_presenter->window->Height());
    } else {
        // Without pictures the run still pretends to have the window's screen, so that an input script's
        // pixels mean the same with and without screenshots.
        engine::Input::SetScreenSize(m_options.windowWidth, m_options.windowHeight);
        engine::DeviceInfo::SetScreen(m_options.windowWidth, m_options.windowHeight);
    }

    if (m_options.autoplay) {
        m_bot = std::make_unique<Autoplay>(m_options.days, m_options.autoplaySkill, m_options.seed, std::cout);
    }
    m_dt = m_options.fixedDt.value_or(1.0 / 60.0);
    m_lastFrame = std::chrono::steady_clock::now();
    if (m_windowed) {
        engine::QualitySettings& quality = engine::QualitySettings::Current();
        m_appliedVsync = quality.vSyncCount();
        m_presenter->window->SetSwapInterval(m_appliedVsync);
        m_vsyncListener = quality.AddListener([this](const engine::QualitySettings& q) {
            if (q.vSyncCount() != m_appliedVsync) {
                m_appliedVsync = q.vSyncCount();
                m_presenter->window->SetSwapInterval(m_appliedVsync);
            }
        });
        m_spritesAhead = std::make_unique<SpritePreloader>(engine::Resources::LoadedSprites());
        m_stats = std::make_unique<FrameStats>();
    }
    return 0;
}

bool Runner::ShouldStop() const {
    if (m_options.frames && m_frame >= *m_options.frames) {
        return true;
    }
    if (m_options.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *m_options.seconds) {
        return true;
    }
    return engine::Application::quitSignalled() || m_world->quitRequested() || (m_bot && m_bot->finished());
}

bool Runner::StepFrame() {
    if (ShouldStop()) {
        return false;
    }
    if (engine::Application::TakeSuspendRequest()) {
        // Going to the background: the pause path saves and posts; the posts get a moment to leave before
        // the process stops, and the game resumes once it is continued.
        m_world->SendApplicationPause(true);
        engine::net::HttpClient::WaitAll(std::chrono::milliseconds(2000));
        engine::Application::StopUntilContinued();
        m_world->SendApplicationPause(false);
    }
    if (m_script) {
        // Events belong to the frame they start, so their messages carry that frame's number.
        engine::Log::SetFrame(engine::Time::frameCount() + 1);
        m_script->Apply(*m_world, engine::Time::unscaledTimeAsDouble(), engine::Time::frameCount() + 1);
    }
    if (m_bot) {
        engine::Log::SetFrame(engine::Time::frameCount() + 1);
        m_bot->BeforeFrame(*m_world);
    }
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const auto frameStart = Clock::now();
    if (m_windowed) {
        HandleWindowEvents(*m_presenter, *m_world);
    }
    engine::Input::BeginFrame();
    double frameDt = m_dt;
    if (m_windowed) {
        const auto now = Clock::now();
        // A windowed run with --fixed-dt steps game time exactly like a headless one, so a scripted run
        // shows the same frames however fast the machine draws them.
        if (!m_options.fixedDt) {
            frameDt = std::chrono::duration<double>(now - m_lastFrame).count();
        }
        m_lastFrame = now;
    }
    const engine::Prefs::SaveTimes savesBefore = engine::Prefs::Times();
    m_world->Step(static_cast<float>(frameDt));
    const auto updated = Clock::now();
    const engine::Prefs::SaveTimes savesAfter = engine::Prefs::Times();
    ++m_frame;
    const auto shots = m_screenshots.find(m_frame);
    if (m_presenter->window && (m_windowed || shots != m_screenshots.end())) {
        const auto built = m_presenter->Draw(*m_world);
        const auto submitted = Clock::now();
        if (shots != m_screenshots.end()) {
            for (const std::string& file : shots->second) {
                if (!m_presenter->Capture(file)) {
                    m_screenshotErrors.push_back(fmt::format("{}: cannot write the screenshot of frame {}", file, m_frame));
                }
            }
        }
        if (m_windowed) {
            // Vsync paces the loop where the driver has it; elsewhere (Xvfb, some drivers) the loop keeps
            // to the target rate itself, so the game neither spins a core nor runs its real-time
            // animations in a blink. The driver draws the frame meanwhile.
            engine::QualitySettings& quality = engine::QualitySettings::Current();
            m_spritesAhead->Step(*m_presenter->renderer, m_pacer.Slack() > std::chrono::milliseconds(4));
            m_pacer.Wait(quality.targetFrameRate(), m_presenter->window->vsync());
            const auto waited = Clock::now();
            m_presenter->renderer->Resolve();
            const auto resolved = Clock::now();
            m_presenter->window->Swap();
            const auto presented = Clock::now();
            if (m_options.frameStats) {
                FrameStats::Frame f;
                f.frame = m_lastPresent.time_since_epoch().count() != 0 ? ms(presented - m_lastPresent) : 0.0;
                f.update = ms(updated - frameStart);
                f.build = ms(built - updated);
                f.gpu = ms(submitted - built) + ms(resolved - waited);
                f.present = ms(presented - resolved);
                f.save = (savesAfter.seconds - savesBefore.seconds) * 1000.0;
                f.saves = static_cast<int>(savesAfter.count - savesBefore.count);
                m_stats->Add(f, presented);
            }
            if (m_lastPresent.time_since_epoch().count() == 0) {
                m_firstPresent = presented;
                m_firstPresentSinceExecMs = MsSinceExec();
            }
            m_lastPresent = presented;
        }
    }
    return true;
}

void Runner::Loop() {
    while (StepFrame()) {
    }
}

void Runner::CollectLateErrors(std::vector<std::string>& errors) const {
    if (m_script) {
        for (const std::string& error : m_script->errors()) {
            errors.push_back(error);
        }
    }
    errors.insert(errors.end(), m_screenshotErrors.begin(), m_screenshotErrors.end());
    for (auto it = m_screenshots.upper_bound(m_frame); it != m_screenshots.end(); ++it) {
        for (const std::string& file : it->second) {
            errors.push_back(fmt::format("--screenshot {}:{}: the run ended at frame {}, before that frame", it->first,
                                         file, m_frame));
        }
    }
}

int Runner::ShutDown(int setUpCode) {
    if (m_shutDown) {
        return setUpCode;
    }
    m_shutDown = true;
    int code = setUpCode;
    m_spritesAhead.reset();
    if (m_vsyncListener != 0) {
        engine::QualitySettings::Current().RemoveListener(m_vsyncListener);
        m_vsyncListener = 0;
    }
    if (m_ran && m_options.frameStats && m_windowed) {
        const auto ms = [](std::chrono::steady_clock::duration d) {
            return std::chrono::duration<double, std::milli>(d).count();
        };
        m_stats->Print(std::cout, 1000.0 / engine::QualitySettings::Current().targetFrameRate());
        std::cout << fmt::format("frame stats: first frame presented {:.0f} ms after start ({:.0f} ms after exec), "
                                 "font atlas baked {}x\n",
                                 ms(m_firstPresent - m_runStart), m_firstPresentSinceExecMs,
                                 engine::FontAtlas::BakeCount());
    }
    if (m_ran) {
        // Every way out goes through the quit notification: the save store writes here.
        m_world->SendApplicationQuit();
        if (code == 0 && m_bot && m_bot->failed()) {
            code = 1;
        }
        if (code == 0) {
            std::vector<std::string> errors;
            CollectLateErrors(errors);
            for (const std::string& error : errors) {
                code = Fail(2, error);
            }
        }
        // The last save failed: what the player did since the last good save is lost.
        if (engine::Prefs::HasPendingChanges()) {
            code = Fail(1, fmt::format("Progress could not be saved to {} ({}); the last good save is kept",
                                       engine::Prefs::FilePath().string(), engine::Prefs::LastSaveError()));
        }
    }
    m_bot.reset();
    m_world.reset();
    m_presenter.reset();
    engine::Prefs::Close();
    m_lock.Release();
    engine::Log::CloseFile();
    return code;
}

int Run(const Options& options) {
    Runner runner(options);
    if (const int code = runner.SetUp(); code != 0) {
        return runner.ShutDown(code);
    }
    runner.Loop();
    return runner.ShutDown();
}

}  // namespace app
