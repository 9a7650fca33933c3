// Stored preferences: the cost of a flush of many changed keys (bounded by the disk's sync) and of a read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

// Times a flush and a string read against a throwaway store in its own temporary folder. Each
// benchmark opens the store first and skips with an error if that fails, then writes its 200 keys
// through the static engine::Prefs calls. The TempStore must outlive those calls, since its
// destructor closes the store and deletes the folder.
class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "patrolday-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place; on failure m_folder stays empty and Open() returns
        // false.
        if (mkdtemp(pattern.data()) != nullptr) {
            m_folder = pattern;
        }
    }
    ~TempStore() {
        engine::Prefs::Close();
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    bool Open() { return !m_folder.empty() && engine::Prefs::Open(m_folder / engine::Prefs::FILE_NAME); }

private:
    std::filesystem::path m_folder;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back(fmt::format("BUCKET_{}", i));
    }
    return keys;
}

void BM_PrefsSave200ChangedKeys(benchmark::State& state) {
    TempStore store;
    if (!store.Open()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const std::vector<std::string> keys = Keys(200);
    const std::string payload(256, 'p');
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The round is part of each value, so every key differs from the last iteration: BUCKET_0
        // goes 1, 2, 3.
        ++round;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i % 2 == 0) {
                engine::Prefs::SetInt(keys[i], round);
            } else {
                engine::Prefs::SetString(keys[i], payload + std::to_string(round));
            }
        }
        state.ResumeTiming();
        if (!engine::Prefs::Save()) {
            state.SkipWithError("flush failed");
            return;
        }
    }
}
BENCHMARK(BM_PrefsSave200ChangedKeys)->Unit(benchmark::kMillisecond);

void BM_PrefsGetString(benchmark::State& state) {
    TempStore store;
    if (!store.Open()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const std::vector<std::string> keys = Keys(200);
    for (const std::string& key : keys) {
        engine::Prefs::SetString(key, std::string(512, 'b'));
    }
    engine::Prefs::Save();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetString(keys[i]));
        // Wraps from 199 to 0, so successive reads ask for different keys.
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_PrefsGetString);

}  // namespace
