// Cost of one log message with a listener attached (the console and the tests subscribe).
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"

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
