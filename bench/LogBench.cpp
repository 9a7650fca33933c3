// Cost of one log message with a listener attached (the console and the tests subscribe).
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "framework/core/Log/Debugger.h"

static void BM_LogMessageWithListener(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    int64_t seen = 0;
    const int id = engine::Log::Subscribe([&seen](const engine::LogRecord&) { ++seen; });
    for (auto _ : state) {
        engine::Log::Message("STATE: COP_SCENE");
    }
    engine::Log::Unsubscribe(id);
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_LogMessageWithListener);

// A switched-off system's message: the switch is tested before anything is formatted.
static void BM_CoreLogSwitchedOffSystem(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    ZBCore::Debugger::SetLoggingEnabled(false, ZBCore::LogSystem::AUDIO);
    for (auto _ : state) {
        ZB_LOG(ZBCore::LogSystem::AUDIO, "PlaySFX({}) channel {} pitch {:.2f}", "ButtonPositive", 2, 1.0f);
        benchmark::ClobberMemory(); // the switch is read again every time, as a real call site would
    }
    ZBCore::Debugger::EnableAllLogging();
}
BENCHMARK(BM_CoreLogSwitchedOffSystem);

// The same message kept, with a listener attached.
static void BM_CoreLogKeptSystemMessage(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    int64_t seen = 0;
    const int id = engine::Log::Subscribe([&seen](const engine::LogRecord&) { ++seen; });
    for (auto _ : state) {
        ZB_LOG(ZBCore::LogSystem::AUDIO, "PlaySFX({}) channel {} pitch {:.2f}", "ButtonPositive", 2, 1.0f);
    }
    engine::Log::Unsubscribe(id);
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_CoreLogKeptSystemMessage);
