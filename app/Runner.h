#pragma once
// Runs the game: sets up the log, the data folder (locked for this game alone), the stored preferences
// and the content, loads the first scene and steps frames until a quit (window close, SIGINT, SIGTERM, a
// scripted QUIT, the bot's last day, or the frame / time budget), always leaving through one shut-down
// path that sends the application-quit notification, so that progress is saved, and reports the outcome.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FramePacer.h"
#include "app/Options.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/DataFolderLock.h"

namespace engine {
class World;
}

namespace app {

class Autoplay;
class FrameStats;
class SpritePreloader;
struct Presenter;

// Exit codes: 0 normal quit, 2 bad content / input script / scene / flags, 1 anything else (also a
// failed last save, a stuck bot day, or a data folder in use by another game).
int Run(const Options& options);

class Runner {
public:
    explicit Runner(const Options& options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Everything before the first frame. 0 when the game can run, else the exit code (the message is out).
    int SetUp();
    // Steps frames until something asks to quit.
    void Loop();
    // Steps one frame (input, game step, picture, pacing); false once the run should end instead.
    bool StepFrame();
    // The one way out, also after a failed SetUp: sends the quit notification if the game ran, closes
    // the store, the log and the lock, and returns the exit code (`setUpCode` when SetUp failed).
    int ShutDown(int setUpCode = 0);

    engine::World* world() const { return m_world.get(); }
    int64_t frame() const { return m_frame; }

private:
    bool ShouldStop() const;
    // Errors found after the run that still decide its exit code (scripted clicks, screenshots).
    void CollectLateErrors(std::vector<std::string>& errors) const;

    const Options& m_options;
    engine::DataFolderLock m_lock;
    std::optional<engine::InputScript> m_script;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<Presenter> m_presenter;
    std::unique_ptr<Autoplay> m_bot;
    std::map<int64_t, std::vector<std::string>> m_screenshots;
    std::vector<std::string> m_screenshotErrors;
    bool m_windowed = false;
    bool m_ran = false; // the first scene loaded: the game may hold progress to save
    bool m_shutDown = false;
    double m_dt = 1.0 / 60.0;
    int64_t m_frame = 0;
    std::chrono::steady_clock::time_point m_lastFrame; // when the last windowed frame began
    // Windowed pacing and its figures (--frame-stats).
    std::chrono::steady_clock::time_point m_runStart;
    double m_firstPresentSinceExecMs = -1.0;
    std::chrono::steady_clock::time_point m_lastPresent{};
    std::chrono::steady_clock::time_point m_firstPresent{};
    FramePacer m_pacer;
    std::unique_ptr<FrameStats> m_stats;
    std::unique_ptr<SpritePreloader> m_spritesAhead;
    int m_vsyncListener = 0;
    int m_appliedVsync = 0;
};

// Registers every component and record type of the program with the type registries.
void RegisterAllTypes();
// Adds the per-frame systems of the modules above core (UI events, animation, cameras, audio) to `world`.
void InstallSystems(engine::World& world);

}  // namespace app
