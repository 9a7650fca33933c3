// The save store with a long-played game's data (200 values in every bucket): a save with every bucket
// dirty (encode + gzip + Base64 + stored-preferences write, flushed to memory or to a real file), and
// the typed reads gameplay code makes every frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

// A store filled like a long-played game's and saved once, in a preferences file of its own when on disk
// (else in memory).
struct FilledStore {
    TempFolder folder;
    ProjectSaveDataInterface project;
    SaveDataManager store;
    bool opened = true;

    explicit FilledStore(bool onDisk) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::Prefs::Close();
        opened = !onDisk || engine::Prefs::Open(File());
        store.Initialise(&project);
        FillStore(store);
        store.Save();
    }
    std::filesystem::path File() const { return folder.Path() / engine::Prefs::FILE_NAME; }
};

void BM_SaveDataSaveEveryBucketDirty(benchmark::State& state) {
    FilledStore filled(state.range(0) != 0);
    if (!filled.opened) {
        state.SkipWithError("cannot open the preferences file");
        return;
    }
    SaveDataManager& store = filled.store;
    int round = 0;
    for (auto _ : state) {
        MarkEveryBucketDirty(store, ++round);
        store.Save();
    }
    state.counters["buckets"] = static_cast<double>(std::size(ITEM_KEYS));
    engine::Prefs::Close();
}
BENCHMARK(BM_SaveDataSaveEveryBucketDirty)->Arg(0)->Arg(1)->ArgNames({"file"})->Unit(benchmark::kMicrosecond);

// The rows of a preferences file, key → (kind, value as stored).
struct Row {
    std::string kind;
    int type = SQLITE_TEXT;
    std::string text;
    double number = 0.0;
};
using Rows = std::map<std::string, Row>;

Rows ReadRows(const std::filesystem::path& file) {
    Rows rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
        while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            row.kind = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            row.type = sqlite3_column_type(stmt, 2);
            if (row.type == SQLITE_TEXT) {
                row.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)),
                                static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
            } else {
                row.number = sqlite3_column_double(stmt, 2);
            }
            rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = row;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// The least a save can cost on this disk: one prepared multi-row upsert of the given rows in one
// transaction, on a file with the store's schema and pragmas (rollback journal, EXTRA sync).
class RawCommit {
public:
    RawCommit(const std::filesystem::path& file, const Rows& initial, size_t changedRows) {
        sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(m_db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
                     "('int','float','string')), value NOT NULL)",
                     nullptr, nullptr, nullptr);
        std::vector<const std::pair<const std::string, Row>*> all;
        for (const auto& entry : initial) {
            all.push_back(&entry);
        }
        Commit(all);
        std::string sql = "INSERT INTO prefs(key, kind, value) VALUES ";
        for (size_t i = 0; i < changedRows; ++i) {
            sql += i == 0 ? "(?, ?, ?)" : ", (?, ?, ?)";
        }
        sql += " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
        sqlite3_prepare_v2(m_db, sql.c_str(), -1, &m_upsert, nullptr);
    }
    ~RawCommit() {
        sqlite3_finalize(m_upsert);
        sqlite3_close(m_db);
    }
    bool ok() const { return m_db != nullptr && m_upsert != nullptr; }

    // One transaction writing `rows` through the prepared statement (which must fit their count).
    bool Commit(const std::vector<const std::pair<const std::string, Row>*>& rows) {
        sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = m_upsert;
        bool temporary = false;
        if (stmt == nullptr || static_cast<size_t>(sqlite3_bind_parameter_count(stmt)) != rows.size() * 3) {
            // Only the first fill goes here.
            std::string sql = "INSERT INTO prefs(key, kind, value) VALUES ";
            for (size_t i = 0; i < rows.size(); ++i) {
                sql += i == 0 ? "(?, ?, ?)" : ", (?, ?, ?)";
            }
            sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr);
            temporary = true;
        }
        sqlite3_reset(stmt);
        int column = 1;
        for (const auto* entry : rows) {
            const Row& row = entry->second;
            sqlite3_bind_text(stmt, column++, entry->first.c_str(), static_cast<int>(entry->first.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(stmt, column++, row.kind.c_str(), -1, SQLITE_STATIC);
            if (row.type == SQLITE_TEXT) {
                sqlite3_bind_text(stmt, column++, row.text.data(), static_cast<int>(row.text.size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_double(stmt, column++, row.number);
            }
        }
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        if (temporary) {
            sqlite3_finalize(stmt);
        }
        return sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && done;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
};

// Save() with every bucket dirty and a raw commit of the very rows that save writes, alternated in one
// loop on the same disk, so the ratio holds under whatever load the machine has. The save is the synced
// one of pause and quit, whose pragmas the raw commit shares (rollback journal, EXTRA sync). The iteration time is
// the sum of both; the counters give each and their ratio.
void BM_SaveDataSaveVersusRawCommit(benchmark::State& state) {
    FilledStore filled(true);
    if (!filled.opened) {
        state.SkipWithError("cannot open the preferences file");
        return;
    }
    SaveDataManager& store = filled.store;
    const auto storeFile = filled.File();
    const TempFolder& folder = filled.folder;
    // Two saved states a round apart give the rows a save rewrites and two sets of their bytes.
    MarkEveryBucketDirty(store, 1);
    store.DoOnApplicationPause(true);
    const Rows first = ReadRows(storeFile);
    MarkEveryBucketDirty(store, 2);
    store.DoOnApplicationPause(true);
    const Rows second = ReadRows(storeFile);
    std::vector<const std::pair<const std::string, Row>*> changed[2];
    for (const auto& entry : second) {
        const auto before = first.find(entry.first);
        if (before == first.end() || before->second.text != entry.second.text ||
            before->second.number != entry.second.number) {
            changed[1].push_back(&entry);
            if (before != first.end()) {
                changed[0].push_back(&*before);
            }
        }
    }
    if (changed[1].empty() || changed[0].size() != changed[1].size()) {
        state.SkipWithError("the saves changed no rows, or different ones");
        return;
    }
    RawCommit raw(folder.Path() / "raw.sqlite", first, changed[1].size());
    if (!raw.ok()) {
        state.SkipWithError("cannot set up the raw commit");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration saveTime{};
    Clock::duration rawTime{};
    int round = 2;
    for (auto _ : state) {
        ++round;
        const auto t0 = Clock::now();
        MarkEveryBucketDirty(store, round);
        store.DoOnApplicationPause(true);
        const auto t1 = Clock::now();
        raw.Commit(changed[round & 1]);
        const auto t2 = Clock::now();
        saveTime += t1 - t0;
        rawTime += t2 - t1;
    }
    const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double saveUs = std::chrono::duration<double, std::micro>(saveTime).count() / n;
    const double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / n;
    state.counters["save_us"] = saveUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = rawUs > 0.0 ? saveUs / rawUs : 0.0;
    state.counters["rows"] = static_cast<double>(changed[1].size());
    engine::Prefs::Close();
}
BENCHMARK(BM_SaveDataSaveVersusRawCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A checkpoint as the game makes one after a paid verdict: the bank and the day change, one bucket is
// dirty, and the store flushes to a real file in one transaction: `synced:0` as play saves (appended to
// the log, not synced), `synced:1` as pause and quit save (rollback journal, EXTRA sync).
void BM_SaveDataCheckpoint(benchmark::State& state) {
    const bool synced = state.range(0) != 0;
    FilledStore filled(true);
    if (!filled.opened) {
        state.SkipWithError("cannot open the preferences file");
        return;
    }
    int64_t money = 0;
    for (auto _ : state) {
        money += 25;
        filled.store.SetLong("simple_bank_money", ZBCore::SaveData::SubKey(), money);
        filled.store.SetInt("progress_manager_level", ZBCore::SaveData::SubKey(), static_cast<int32_t>(money / 100));
        if (synced) {
            filled.store.DoOnApplicationPause(true);
        } else if (!filled.store.Save()) {
            state.SkipWithError("the checkpoint failed");
            break;
        }
    }
    engine::Prefs::Close();
}
BENCHMARK(BM_SaveDataCheckpoint)->Arg(0)->Arg(1)->ArgNames({"synced"})->Unit(benchmark::kMicrosecond)->UseRealTime();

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
