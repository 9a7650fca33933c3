#include "app/Runner.h"

#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"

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

}  // namespace

int Run(const Options& options) {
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
    {
        std::string error;
        if (!engine::Resources::Validate(error)) {
            return Fail(2, error);
        }
    }

    engine::Prefs::Open(engine::Paths::DataFolder() / engine::Prefs::FILE_NAME);

    auto world = std::make_unique<engine::World>();
    engine::Resources::InstallSceneSource(*world);
    const std::string sceneName = options.scene.empty() ? BOOT_SCENE : options.scene;
    {
        std::string error;
        if (world->LoadSceneNow(sceneName, error) == nullptr) {
            world.reset();
            engine::Prefs::Close();
            return Fail(2, error);
        }
    }

    const double dt = options.fixedDt.value_or(1.0 / 60.0);
    int64_t frame = 0;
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
        if (script) {
            script->Apply(*world, engine::Time::unscaledTimeAsDouble(), engine::Time::frameCount() + 1);
        }
        engine::Input::BeginFrame();
        world->Step(static_cast<float>(dt));
        ++frame;
    }

    // Every way out goes through the quit notification: the save store writes here.
    world->SendApplicationQuit();
    world.reset();
    engine::Prefs::Close();
    engine::Log::CloseFile();
    return 0;
}

}  // namespace app
