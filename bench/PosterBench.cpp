// What the analytics poster adds to a frame: the world's frame with the HTTP poll and the poster's
// object, while records are submitted every N frames to a collector on 127.0.0.1 (which answers in
// its own thread), or to one that never answers (every record then waits in local storage, up to its
// bound). Frames are paced one per millisecond (the wait is not timed), so that the network has time
// between frames as it has in a game; unpaced, a frame of a few microseconds would submit records
// faster than any collector answers. The figure to compare with the 20 µs budget is the time per
// frame minus BM_PosterFrameIdle's empty-world frame; records every frame is the worst case, the game
// sends a few per round.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsSettings.h"
#include "framework/analytics/FirehoseProvider.h"
#include "framework/analytics/Schemas/CurrencyTransactionSchema.h"
#include "framework/core/CoreRegistration.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/core/Umbrella.h"

namespace {

using ZBAnalytics::Analytics::CurrencyTransactionSchema;

class Collector {
public:
    explicit Collector(bool answers) {
        if (answers) {
            m_server.Post("/collect",
                          [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
            // Answers go out at once: without this the body's small second write waits for the client's
            // delayed acknowledgement (tens of milliseconds), which no real collector should make us measure.
            m_server.set_tcp_nodelay(true);
            m_port = m_server.bind_to_any_port("127.0.0.1");
            m_thread = std::thread([this] { m_server.listen_after_bind(); });
            // A stop before the thread serves would be missed and the join would wait for ever.
            while (!m_server.is_running()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        } else {
            // Listening, never accepting: connections sit in the backlog and nothing comes back.
            m_silent = std::make_unique<httplib::Server>();
            m_port = m_silent->bind_to_any_port("127.0.0.1");
        }
    }
    ~Collector() {
        if (m_thread.joinable()) {
            m_server.stop();
            m_thread.join();
        }
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/collect"; }

private:
    httplib::Server m_server;
    std::unique_ptr<httplib::Server> m_silent;
    std::thread m_thread;
    int m_port = 0;
};

// A world with the HTTP poll installed, a save store and the record manager with its poster.
struct PosterWorld {
    explicit PosterWorld(const std::string& endpoint) {
        engine::Log::SetConsoleLevel(engine::LogLevel::None);
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        ZBCore::RegisterCoreTypes();
        ZBAnalytics::Analytics::AnalyticsSettings::SetCommandLine(endpoint, "");
        world = std::make_unique<engine::World>();
        world->CreateScene("Bench");
        engine::net::HttpClient::Install(*world);
        store.Initialise(nullptr);
        ZBCore::Umbrella::InitialiseCoreUmbrella({.saveDataManager = &store});
        if (!endpoint.empty()) {
            manager = std::make_unique<ZBAnalytics::Analytics::AnalyticsManager>();
            manager->Initialize();
        }
    }
    ~PosterWorld() {
        manager.reset();
        world.reset();
        ZBCore::Umbrella::Shutdown();
        ZBAnalytics::Analytics::AnalyticsSettings::Reset();
    }
    void Frame(int64_t frame, int recordsEvery) {
        if (manager != nullptr && recordsEvery > 0 && frame % recordsEvery == 0) {
            manager->AddInstantEvent(
                CurrencyTransactionSchema(CurrencyTransactionSchema::CurrencyType::SOFT, "", 25, 1000 + frame, "none"));
        }
        world->Step(1.0f / 60.0f);
    }

    ZBCore::SaveData::SaveDataManager store;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<ZBAnalytics::Analytics::AnalyticsManager> manager;
};

// One frame, then the rest of its millisecond untimed.
void PacedFrame(benchmark::State& state, PosterWorld& poster, int64_t frame, int every) {
    const auto start = std::chrono::steady_clock::now();
    poster.Frame(frame, every);
    state.PauseTiming();
    std::this_thread::sleep_until(start + std::chrono::milliseconds(1));
    state.ResumeTiming();
}

void BM_PosterFrameIdle(benchmark::State& state) {
    PosterWorld poster("");
    int64_t frame = 0;
    for (auto _ : state) {
        PacedFrame(state, poster, frame++, 0);
    }
}
BENCHMARK(BM_PosterFrameIdle)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_PosterFrame(benchmark::State& state) {
    Collector collector(true);
    PosterWorld poster(collector.Url());
    const int every = static_cast<int>(state.range(0));
    int64_t frame = 0;
    for (auto _ : state) {
        PacedFrame(state, poster, frame++, every);
    }
    state.counters["records_per_frame"] = 1.0 / every;
    // Records waiting at the end (sent or not yet confirmed): stays small while the collector keeps up.
    const auto& providers = poster.manager->Providers();
    auto& firehose = static_cast<ZBAnalytics::Analytics::FirehoseProvider&>(*providers.front());
    state.counters["waiting"] = static_cast<double>(firehose.StoredCount());
    state.counters["failures"] = firehose.Failures();
}
BENCHMARK(BM_PosterFrame)->Arg(1)->Arg(10)->Arg(60)->Iterations(3000)->Unit(benchmark::kMicrosecond);

int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The main thread's CPU time for one record from submission to the collector's confirmation: every
// frame it takes (stepped as the answer comes), without the waits between them.
void BM_PosterRecordRoundTrip(benchmark::State& state) {
    Collector collector(true);
    PosterWorld poster(collector.Url());
    auto& firehose = static_cast<ZBAnalytics::Analytics::FirehoseProvider&>(*poster.manager->Providers().front());
    int64_t frame = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        int64_t cpu = 0;
        int64_t start = ThreadCpuNs();
        poster.Frame(frame++, 1);
        ++frames;
        cpu += ThreadCpuNs() - start;
        while (firehose.StoredCount() > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            start = ThreadCpuNs();
            poster.Frame(frame++, 0);
            ++frames;
            cpu += ThreadCpuNs() - start;
        }
        state.SetIterationTime(static_cast<double>(cpu) * 1e-9);
    }
    state.counters["frames_per_record"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PosterRecordRoundTrip)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_PosterFrameSilentCollector(benchmark::State& state) {
    Collector collector(false);
    PosterWorld poster(collector.Url());
    const int every = static_cast<int>(state.range(0));
    int64_t frame = 0;
    for (auto _ : state) {
        PacedFrame(state, poster, frame++, every);
    }
}
BENCHMARK(BM_PosterFrameSilentCollector)->Arg(1)->Arg(10)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
