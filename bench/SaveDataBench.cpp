// The save store with a long-played game's data (200 values in every bucket): a save with every bucket
// dirty (encode + gzip + Base64 + stored-preferences write, flushed to memory or to a real file), and
// the typed reads gameplay code makes every frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/SaveData/ProjectSaveDataInterface.h"
#include "framework/core/SaveData/SaveDataManager.h"

namespace {

using ZBCore::SaveData::JsonValue;
using ZBCore::SaveData::SaveDataManager;

constexpr int VALUES_PER_BUCKET = 200;

// One registered item key of each bucket; the 200 values of a bucket are that key with sub keys.
const char* const ITEM_KEYS[] = {
    "vendor_id", "stats_session_count",       "debugger_settings",       "MUSIC_ENABLED", "haptic_enabled",
    "item_json", "sent_player_install_event", "upgrade_manager_upgrade", "sample_ley"};

void FillStore(SaveDataManager& store) {
    for (const char* itemKey : ITEM_KEYS) {
        for (int i = 0; i < VALUES_PER_BUCKET; ++i) {
            const std::string subKey = fmt::format("Item{}", i);
            switch (i % 5) {
            case 0:
                store.SetInt(itemKey, ZBCore::SaveData::SubKey{subKey}, i * 37);
                break;
            case 1:
                store.SetFloat(itemKey, ZBCore::SaveData::SubKey{subKey}, static_cast<float>(i) * 0.37f);
                break;
            case 2:
                store.SetLong(itemKey, ZBCore::SaveData::SubKey{subKey}, int64_t{1234567890123} + i);
                break;
            case 3:
                store.SetString(itemKey, ZBCore::SaveData::SubKey{subKey}, fmt::format("cosmetic_item_{}", i));
                break;
            default:
                store.SetBool(itemKey, ZBCore::SaveData::SubKey{subKey}, (i & 1) != 0);
                break;
            }
        }
    }
}

void MarkEveryBucketDirty(SaveDataManager& store, int round) {
    for (const char* itemKey : ITEM_KEYS) {
        store.SetInt(itemKey, ZBCore::SaveData::SubKey{"Item0"}, round);
    }
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "patrolday-savebench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void BM_SaveDataSaveEveryBucketDirty(benchmark::State& state) {
    const bool onDisk = state.range(0) != 0;
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    TempFolder folder;
    engine::Prefs::Close();
    if (onDisk && !engine::Prefs::Open(folder.Path() / engine::Prefs::FILE_NAME)) {
        state.SkipWithError("cannot open the preferences file");
        return;
    }
    ProjectSaveDataInterface project;
    SaveDataManager store;
    store.Initialise(&project);
    FillStore(store);
    store.Save();
    int round = 0;
    for (auto _ : state) {
        MarkEveryBucketDirty(store, ++round);
        store.Save();
    }
    state.counters["buckets"] = static_cast<double>(std::size(ITEM_KEYS));
    engine::Prefs::Close();
}
BENCHMARK(BM_SaveDataSaveEveryBucketDirty)->Arg(0)->Arg(1)->ArgNames({"file"})->Unit(benchmark::kMicrosecond);

void BM_SaveDataSaveNothingDirty(benchmark::State& state) {
    engine::Prefs::Close();
    ProjectSaveDataInterface project;
    SaveDataManager store;
    store.Initialise(&project);
    FillStore(store);
    store.Save();
    for (auto _ : state) {
        store.Save();
    }
    engine::Prefs::Close();
}
BENCHMARK(BM_SaveDataSaveNothingDirty);

void BM_SaveDataLoadEveryBucket(benchmark::State& state) {
    engine::Prefs::Close();
    ProjectSaveDataInterface project;
    {
        SaveDataManager store;
        store.Initialise(&project);
        FillStore(store);
        store.Save();
    }
    for (auto _ : state) {
        SaveDataManager store;
        store.Initialise(&project);
        benchmark::DoNotOptimize(store.GetBuckets().data());
    }
    engine::Prefs::Close();
}
BENCHMARK(BM_SaveDataLoadEveryBucket)->Unit(benchmark::kMicrosecond);

// Reads as gameplay makes them: a bare item key, and an item key with a sub key.
enum class ReadKind { IntBare, IntSubKey, LongBare, LongSubKey };

void BM_SaveDataTypedRead(benchmark::State& state, ReadKind kind) {
    engine::Prefs::Close();
    ProjectSaveDataInterface project;
    SaveDataManager store;
    store.Initialise(&project);
    FillStore(store);
    store.SetInt("best_score", ZBCore::SaveData::SubKey{}, 99);
    store.SetLong("simple_bank_money", ZBCore::SaveData::SubKey{}, 123456789012);
    for (auto _ : state) {
        switch (kind) {
        case ReadKind::IntBare:
            benchmark::DoNotOptimize(store.GetInt("best_score", ZBCore::SaveData::SubKey{}, 0));
            break;
        case ReadKind::IntSubKey:
            benchmark::DoNotOptimize(store.GetInt("upgrade_manager_upgrade", ZBCore::SaveData::SubKey{"Item100"}, 0));
            break;
        case ReadKind::LongBare:
            benchmark::DoNotOptimize(store.GetLong("simple_bank_money", ZBCore::SaveData::SubKey{}, 0));
            break;
        case ReadKind::LongSubKey:
            benchmark::DoNotOptimize(store.GetLong("upgrade_manager_upgrade", ZBCore::SaveData::SubKey{"Item102"}, 0));
            break;
        }
    }
    engine::Prefs::Close();
}
BENCHMARK_CAPTURE(BM_SaveDataTypedRead, GetIntBareKey, ReadKind::IntBare);
BENCHMARK_CAPTURE(BM_SaveDataTypedRead, GetIntSubKey, ReadKind::IntSubKey);
BENCHMARK_CAPTURE(BM_SaveDataTypedRead, GetLongBareKey, ReadKind::LongBare);
BENCHMARK_CAPTURE(BM_SaveDataTypedRead, GetLongSubKey, ReadKind::LongSubKey);

} // namespace
