#include "engine/prefs/Prefs.h"

#include <fcntl.h> // AT_FDCWD
#include <sqlite3.h>
#include <stdio.h> // renameat2
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

// The table's shape is part of the file format; a table named "prefs" of another shape is not ours.
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), "
    "value NOT NULL)";
// Rows per upsert statement. The table's CHECK (kind IN (...)) makes SQLite build a small lookup table at
// every run of a statement, which costs more than the row itself; many rows per run share one. 64 rows
// are 192 parameters, well below the oldest SQLite parameter limit (999).
constexpr size_t UPSERT_ROWS = 64;
constexpr const char* DELETE_SQL = "DELETE FROM prefs WHERE key = ?1";
// A file locked by another process of ours is waited for this long before a flush gives up.
constexpr int BUSY_TIMEOUT_MS = 250;
// A full save: rollback journal, every commit synced (data, journal and the journal's removal).
constexpr const char* ROLLBACK_MODE_SQL = "PRAGMA journal_mode=DELETE";
constexpr const char* ROLLBACK_SYNC_SQL = "PRAGMA synchronous=EXTRA";
// A checkpoint: commits are appended to a write-ahead log beside the store and not synced. The kernel
// has the bytes once the commit returns, so a killed process loses nothing committed; a power cut may
// lose the last checkpoints but never damages the file (the log is replayed or dropped whole).
constexpr const char* LOG_MODE_SQL = "PRAGMA journal_mode=WAL";
constexpr const char* LOG_SYNC_SQL = "PRAGMA synchronous=NORMAL";
// Files SQLite may keep beside the store; they belong to it and move with it.
constexpr const char* COMPANION_SUFFIXES[] = {"-journal", "-wal", "-shm"};

using Value = std::variant<int32_t, float, std::string>;

const char* KindName(const Value& value) {
    switch (value.index()) {
    case 0:
        return "int";
    case 1:
        return "float";
    default:
        return "string";
    }
}

std::string UpsertSql(size_t rows) {
    std::string sql = "INSERT INTO prefs(key, kind, value) VALUES ";
    for (size_t i = 0; i < rows; ++i) {
        sql += i == 0 ? "(?, ?, ?)" : ", (?, ?, ?)";
    }
    return sql + " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
}

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    // Bitwise for floats: -0.0 must be written even where 0.0 is stored.
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// The file's identity, to notice a store deleted or replaced under an open connection.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
};

FileId IdOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return {info.st_dev, info.st_ino, true};
}

struct PrefsState {
    std::map<std::string, Value, std::less<>> values;  // the whole store as the game sees it, pending included
    // Keys changed since the last flush; a dirty key missing from `values` was deleted. Every clean key
    // holds in `values` what the file holds.
    std::set<std::string, std::less<>> dirty;
    bool clearAll = false;  // DeleteAll since the last flush: the file's rows go first
    sqlite3* db = nullptr;
    std::filesystem::path path;
    bool openFailed = false;  // Open was asked for and gave no file: flushes must report failure
    bool reconnect = false;   // the file went away under us; the next flush recreates it from memory
    std::string lastSaveError;
    // Rows of the file whose value does not fit their kind: not shown as values, but kept (what, bytes)
    // until the key is written, so that nothing is overwritten unseen.
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> unreadable;
    FileId fileId; // of the file the connection has open
    bool logMode = false; // the connection writes checkpoints to the write-ahead log
    Prefs::SaveTimes times;
};

PrefsState& State() {
    static PrefsState s_state;
    return s_state;
}

// RAII over a prepared statement, so that every early return finalizes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return m_rc == SQLITE_OK && m_stmt != nullptr; }
    int PrepareCode() const { return m_rc; }
    sqlite3_stmt* Get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(size));
}

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class Outcome { Ok, Corrupt, Failed };

// What a player can act on, from SQLite's code of a failed write.
std::string PlainReason(int extendedCode, const std::string& detail) {
    switch (extendedCode & 0xff) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_READONLY:
        return "the data folder is read-only";
    case SQLITE_CANTOPEN:
        return "the save file cannot be opened";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "no permission to write the save file";
    case SQLITE_IOERR:
        return "the disk reported an error while writing";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "the save file is locked by another program";
    default:
        return detail;
    }
}

struct ConnectResult {
    Outcome outcome = Outcome::Failed;
    std::string reason;
};

ConnectResult Fail(sqlite3* db, int rc, std::string_view what) {
    ConnectResult result;
    result.outcome = IsCorruption(rc) ? Outcome::Corrupt : Outcome::Failed;
    result.reason = fmt::format("{}: {}", what, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return result;
}

ConnectResult Exec(sqlite3* db, const char* sql, std::string_view what) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return Fail(db, rc, what);
    }
    return {Outcome::Ok, {}};
}

// The table must be exactly ours: the same columns, declared types, NOT NULL flags and key.
ConnectResult CheckOrCreateTable(sqlite3* db) {
    std::string type;
    {
        Statement find(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'");
        if (!find.Ok()) {
            return Fail(db, find.PrepareCode(), "reading the schema");
        }
        int rc = sqlite3_step(find.Get());
        if (rc == SQLITE_ROW) {
            type = ColumnText(find.Get(), 0);
        } else if (rc != SQLITE_DONE) {
            return Fail(db, rc, "reading the schema");
        }
    }
    if (type.empty()) {
        return Exec(db, CREATE_TABLE_SQL, "creating the prefs table");
    }
    if (type != "table") {
        return {Outcome::Corrupt, fmt::format("\"prefs\" is a {}, not a table", type)};
    }
    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    static constexpr Column EXPECTED[] = {{"key", "TEXT", 1}, {"kind", "TEXT", 0}, {"value", "", 0}};
    Statement info(db, "PRAGMA table_info(prefs)");
    if (!info.Ok()) {
        return Fail(db, info.PrepareCode(), "reading the prefs table");
    }
    size_t count = 0;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(info.Get())) == SQLITE_ROW) {
        const bool matches = count < std::size(EXPECTED) && ColumnText(info.Get(), 1) == EXPECTED[count].name &&
                             sqlite3_stricmp(ColumnText(info.Get(), 2).c_str(), EXPECTED[count].type) == 0 &&
                             sqlite3_column_int(info.Get(), 3) == 1 &&
                             sqlite3_column_int(info.Get(), 5) == EXPECTED[count].pk;
        if (!matches) {
            return {Outcome::Corrupt, "the prefs table has another shape"};
        }
        ++count;
    }
    if (rc != SQLITE_DONE) {
        return Fail(db, rc, "reading the prefs table");
    }
    if (count != std::size(EXPECTED)) {
        return {Outcome::Corrupt, "the prefs table has another shape"};
    }
    return {Outcome::Ok, {}};
}

// Rows whose value does not fit their kind are left in the file but not shown; one bad row is no
// reason to throw away the player's other preferences.
const char* SqliteTypeName(int type) {
    switch (type) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real number";
    case SQLITE_TEXT:
        return "a text";
    case SQLITE_BLOB:
        return "a BLOB";
    default:
        return "a NULL";
    }
}

ConnectResult LoadValues(sqlite3* db, const std::filesystem::path& path, std::map<std::string, Value, std::less<>>& out,
                         std::map<std::string, std::pair<std::string, std::string>, std::less<>>* unreadable) {
    Statement select(db, "SELECT key, kind, value FROM prefs");
    if (!select.Ok()) {
        return Fail(db, select.PrepareCode(), "reading the preferences");
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.Get();
        std::string key = ColumnText(row, 0);
        const std::string kind = ColumnText(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                out.emplace(std::move(key), static_cast<int32_t>(v));
                continue;
            }
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double v = sqlite3_column_double(row, 2);
            if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
                out.emplace(std::move(key), static_cast<float>(v));
                continue;
            }
        } else if (kind == "string" && type == SQLITE_TEXT) {
            out.emplace(std::move(key), ColumnText(row, 2));
            continue;
        }
        Log::Warning(fmt::format("Stored preference \"{}\" in {} holds a value that is not a valid {}; ignored", key,
                                 path.string(), kind));
        if (unreadable != nullptr) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
            const int size = sqlite3_column_bytes(row, 2);
            (*unreadable)[key] = {fmt::format("{} under kind \"{}\"", SqliteTypeName(type), kind),
                                  bytes == nullptr ? std::string() : std::string(bytes, static_cast<size_t>(size))};
        }
    }
    if (rc != SQLITE_DONE) {
        return Fail(db, rc, "reading the preferences");
    }
    return {Outcome::Ok, {}};
}

// Opens the file, proves it is a sound store of ours and reads it whole. On anything but Ok the
// connection is closed again.
ConnectResult Connect(const std::filesystem::path& path, sqlite3*& outDb,
                      std::map<std::string, Value, std::less<>>& outValues,
                      std::map<std::string, std::pair<std::string, std::string>, std::less<>>* unreadable = nullptr) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    ConnectResult result;
    if (rc != SQLITE_OK) {
        result = Fail(db, rc, "opening");
        result.outcome = Outcome::Failed;  // a file we cannot open is not proven bad: leave it where it is
    } else {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        // Rollback journal with EXTRA sync: a commit returns only once the data and the journal's
        // removal are on disk, and at rest the store is the one file. A store left with a write-ahead log
        // (a game killed between checkpoints) has its log folded in here.
        result = Exec(db, ROLLBACK_MODE_SQL, "setting the journal mode");
        if (result.outcome == Outcome::Ok) {
            result = Exec(db, ROLLBACK_SYNC_SQL, "setting the sync mode");
        }
        if (result.outcome == Outcome::Ok) {
            Statement check(db, "PRAGMA quick_check");
            const int step = check.Ok() ? sqlite3_step(check.Get()) : check.PrepareCode();
            if (step == SQLITE_ROW) {
                const std::string verdict = ColumnText(check.Get(), 0);
                if (verdict != "ok") {
                    result = {Outcome::Corrupt, fmt::format("integrity check: {}", verdict)};
                }
            } else {
                result = Fail(db, step, "integrity check");
            }
        }
        if (result.outcome == Outcome::Ok) {
            result = CheckOrCreateTable(db);
        }
        if (result.outcome == Outcome::Ok) {
            result = LoadValues(db, path, outValues, unreadable);
        }
    }
    if (result.outcome == Outcome::Ok) {
        outDb = db;
    } else {
        sqlite3_close_v2(db);
        outValues.clear();
    }
    return result;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// Never replaces an existing file: a rename that would overwrite fails instead.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        ec.assign(errno, std::generic_category());
        return false;
    }
    // The file system has no no-replace rename; a hard link refuses to overwrite just the same.
    if (link(from.c_str(), to.c_str()) != 0) {
        ec.assign(errno, std::generic_category());
        return false;
    }
    std::filesystem::remove(from, ec);
    return !ec;
}

bool NameTaken(const std::filesystem::path& base) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(base, ec))) {
        return true;
    }
    for (const char* suffix : COMPANION_SUFFIXES) {
        if (std::filesystem::exists(std::filesystem::symlink_status(base.string() + suffix, ec))) {
            return true;
        }
    }
    return false;
}

// Moves the bad file (and its journal, if any) to "<file>.corrupt-<UTC stamp>[-N]". Returns the new name, or
// an empty path when nothing could be moved; the file is then left untouched.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
    const std::string stem = path.string() + ".corrupt-" + UtcStamp();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::filesystem::path target = attempt == 0 ? stem : fmt::format("{}-{}", stem, attempt);
        if (NameTaken(target)) {
            continue;
        }
        std::error_code ec;
        if (!RenameNoReplace(path, target, ec)) {
            if (ec == std::errc::file_exists) {
                continue;
            }
            error = ec.message();
            return {};
        }
        for (const char* suffix : COMPANION_SUFFIXES) {
            const std::filesystem::path companion = path.string() + suffix;
            std::error_code ignored;
            if (std::filesystem::exists(std::filesystem::symlink_status(companion, ignored))) {
                std::error_code moveError;
                if (!RenameNoReplace(companion, target.string() + suffix, moveError)) {
                    Log::Warning(fmt::format("Could not move {} aside with its store: {}", companion.string(),
                                             moveError.message()));
                }
            }
        }
        return target;
    }
    error = "no free name for the copy";
    return {};
}

void ResetState(PrefsState& s) {
    if (s.db != nullptr) {
        sqlite3_close_v2(s.db);
    }
    s = PrefsState{};
}

void MarkDirty(std::string_view key) {
    PrefsState& s = State();
    if (auto it = s.dirty.find(key); it == s.dirty.end()) {
        s.dirty.emplace(key);
    }
}

void Set(std::string_view key, Value value) {
    PrefsState& s = State();
    if (auto bad = s.unreadable.find(key); bad != s.unreadable.end()) {
        s.unreadable.erase(bad);
        MarkDirty(key); // the file's row is replaced even when the value looks unchanged
    }
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else if (SameValue(it->second, value)) {
        return;  // unchanged values cost no flush
    } else {
        it->second = std::move(value);
    }
    MarkDirty(key);
}

// Writes every pending change in one transaction. On failure the transaction is rolled back, so the
// file keeps its previous flushed state whole.
bool WritePending(PrefsState& s, std::string& error, int& errorCode) {
    auto fail = [&](int rc, std::string_view what) {
        const int extended = sqlite3_extended_errcode(s.db);
        errorCode = extended != SQLITE_OK ? extended : rc;
        error = fmt::format("{}: {}", what, sqlite3_errmsg(s.db));
        if (sqlite3_get_autocommit(s.db) == 0) {
            sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return false;
    };
    int rc = sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc, "starting the transaction");
    }
    if (s.clearAll) {
        rc = sqlite3_exec(s.db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return fail(rc, "deleting all preferences");
        }
    }
    std::vector<std::pair<const std::string*, const Value*>> upserts;
    Statement remove(s.db, DELETE_SQL);
    if (!remove.Ok()) {
        return fail(remove.PrepareCode(), "preparing the statements");
    }
    for (const std::string& key : s.dirty) {
        auto it = s.values.find(key);
        if (it != s.values.end()) {
            upserts.emplace_back(&key, &it->second);
            continue;
        }
        sqlite3_reset(remove.Get());
        BindText(remove.Get(), 1, key);
        rc = sqlite3_step(remove.Get());
        if (rc != SQLITE_DONE) {
            return fail(rc, fmt::format("deleting \"{}\"", key));
        }
    }
    for (size_t start = 0; start < upserts.size(); start += UPSERT_ROWS) {
        const size_t rows = std::min(UPSERT_ROWS, upserts.size() - start);
        Statement upsert(s.db, UpsertSql(rows).c_str());
        if (!upsert.Ok()) {
            return fail(upsert.PrepareCode(), "preparing the statements");
        }
        sqlite3_stmt* stmt = upsert.Get();
        for (size_t row = 0; row < rows; ++row) {
            const auto [key, value] = upserts[start + row];
            const int column = static_cast<int>(row) * 3;
            BindText(stmt, column + 1, *key);
            sqlite3_bind_text(stmt, column + 2, KindName(*value), -1, SQLITE_STATIC);
            if (const int32_t* i = std::get_if<int32_t>(value)) {
                sqlite3_bind_int(stmt, column + 3, *i);
            } else if (const float* f = std::get_if<float>(value)) {
                sqlite3_bind_double(stmt, column + 3, static_cast<double>(*f));
            } else {
                // The value lives in the map, which nothing touches until the statement is done.
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text64(stmt, column + 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            return fail(rc, "writing the preferences");
        }
    }
    rc = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc, "committing");
    }
    return true;
}

// The journal mode answers with the mode in force, which is not the one asked for when SQLite cannot
// switch (a folder where the log cannot be made); false then, and the connection stays as it was.
bool SetJournalMode(sqlite3* db, const char* sql, std::string_view expected) {
    Statement mode(db, sql);
    if (!mode.Ok() || sqlite3_step(mode.Get()) != SQLITE_ROW) {
        return false;
    }
    return sqlite3_stricmp(ColumnText(mode.Get(), 0).c_str(), std::string(expected).c_str()) == 0;
}

// The first commit into an empty log syncs the log's new header; writing the header ahead (a commit that
// rewrites the file's user version with its own value: the content stays the same) makes that sync part
// of loading or of a full save, and leaves every checkpoint of play to append without one.
void PrimeLog(PrefsState& s) {
    Statement version(s.db, "PRAGMA user_version");
    if (!version.Ok() || sqlite3_step(version.Get()) != SQLITE_ROW) {
        return;
    }
    const std::string sql = fmt::format("PRAGMA user_version={}", sqlite3_column_int(version.Get(), 0));
    sqlite3_exec(s.db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Checkpoints go to the write-ahead log from the store's opening on, so that switching (a synced write
// of the file's header) happens while loading rather than at the first checkpoint of play. False when
// the log cannot be had (a read-only or full folder): the connection stays with the rollback journal
// and every flush is a full one.
bool EnterLogMode(PrefsState& s) {
    if (s.logMode) {
        return true;
    }
    if (!SetJournalMode(s.db, LOG_MODE_SQL, "wal")) {
        return false;
    }
    s.logMode = sqlite3_exec(s.db, LOG_SYNC_SQL, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (s.logMode) {
        PrimeLog(s);
    }
    return s.logMode;
}

// A full flush with the log: its commits are copied into the store, the log is synced before and the
// store after, and the log is emptied; so every checkpoint so far is on disk and the store's own file
// holds all of it.
bool FoldLog(PrefsState& s, std::string& error, int& errorCode) {
    const int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        errorCode = sqlite3_extended_errcode(s.db);
        error = fmt::format("folding the checkpoint log into the store: {}", sqlite3_errmsg(s.db));
        return false;
    }
    PrimeLog(s);
    return true;
}

// Whatever the old file held is gone: the connection goes, and the next flush writes every value.
void ForgetFile(PrefsState& s) {
    sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.logMode = false;
    s.reconnect = true;
    s.clearAll = true;
    s.fileId = {};
    for (const auto& entry : s.values) {
        s.dirty.insert(entry.first);
    }
}

}  // namespace

bool Prefs::Open(const std::filesystem::path& file) {
    Close();
    PrefsState& s = State();
    s.path = file;
    if (file.empty()) {
        s.openFailed = true;
        Log::Error("Could not open the stored preferences: no file given; preferences are kept in memory only");
        return false;
    }
    ConnectResult result = Connect(file, s.db, s.values, &s.unreadable);
    if (result.outcome == Outcome::Corrupt) {
        std::string moveError;
        const std::filesystem::path aside = MoveAside(file, moveError);
        if (aside.empty()) {
            s.openFailed = true;
            Log::Error(fmt::format("Stored preferences file {} is not a valid store ({}) and could not be moved "
                                   "aside ({}); preferences are kept in memory only",
                                   file.string(), result.reason, moveError));
            return false;
        }
        Log::Warning(fmt::format("Stored preferences file {} is not a valid store ({}); moved it to {} and started "
                                 "with empty preferences",
                                 file.string(), result.reason, aside.string()));
        s.unreadable.clear();
        result = Connect(file, s.db, s.values, &s.unreadable);
    }
    if (result.outcome != Outcome::Ok) {
        s.openFailed = true;
        s.lastSaveError = result.reason;
        Log::Error(fmt::format("Could not open the stored preferences {} ({}); preferences are kept in memory only",
                               file.string(), result.reason));
        return false;
    }
    s.fileId = IdOf(file);
    EnterLogMode(s);
    return true;
}

void Prefs::Close() {
    PrefsState& s = State();
    if (s.db != nullptr && s.logMode) {
        // What the checkpoints committed stays; the store is left as the one file readers expect.
        SetJournalMode(s.db, ROLLBACK_MODE_SQL, "delete");
    }
    ResetState(s);
}

bool Prefs::IsOpen() {
    return State().db != nullptr;
}

std::filesystem::path Prefs::FilePath() {
    return State().path;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const PrefsState& s = State();
    auto it = s.values.find(key);
    const std::string* value = it == s.values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    const PrefsState& s = State();
    auto it = s.values.find(key);
    const int32_t* value = it == s.values.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const PrefsState& s = State();
    auto it = s.values.find(key);
    const float* value = it == s.values.end() ? nullptr : std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which the table refuses: one NaN would make every later flush fail.
    if (std::isnan(value)) {
        Log::Error(fmt::format("Stored preference \"{}\" cannot hold NaN; the value was not changed", key));
        return;
    }
    Set(key, value);
}

std::optional<std::string> Prefs::NonTextValue(std::string_view key, std::string& what) {
    const PrefsState& s = State();
    if (auto bad = s.unreadable.find(key); bad != s.unreadable.end()) {
        what = bad->second.first;
        return bad->second.second;
    }
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        return std::nullopt;
    }
    if (const int32_t* i = std::get_if<int32_t>(&it->second)) {
        what = "an int";
        return std::to_string(*i);
    }
    if (const float* f = std::get_if<float>(&it->second)) {
        what = "a float";
        return fmt::format("{}", *f);
    }
    return std::nullopt;
}

bool Prefs::HasKey(std::string_view key) {
    const PrefsState& s = State();
    return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    PrefsState& s = State();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        return;
    }
    s.values.erase(it);
    MarkDirty(key);
}

void Prefs::DeleteAll() {
    PrefsState& s = State();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = true;
}

bool Prefs::Save() {
    return Flush(false);
}

bool Prefs::SaveCheckpoint() {
    return Flush(true);
}

Prefs::SaveTimes Prefs::Times() {
    return State().times;
}

bool Prefs::Flush(bool checkpoint) {
    const auto started = std::chrono::steady_clock::now();
    const bool saved = WriteStore(checkpoint);
    PrefsState& s = State();
    ++s.times.count;
    s.times.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return saved;
}

bool Prefs::WriteStore(bool checkpoint) {
    PrefsState& s = State();
    s.lastSaveError.clear();
    if (s.db != nullptr) {
        const FileId now = IdOf(s.path);
        if (!now.known || (s.fileId.known && (now.device != s.fileId.device || now.inode != s.fileId.inode))) {
            Log::Warning(fmt::format("The stored preferences file {} was deleted or replaced while the game ran; "
                                     "writing it afresh",
                                     s.path.string()));
            ForgetFile(s);
        }
    }
    if (s.db == nullptr && s.reconnect) {
        std::map<std::string, Value, std::less<>> onDisk;
        ConnectResult result = Connect(s.path, s.db, onDisk);
        if (result.outcome != Outcome::Ok) {
            s.lastSaveError = result.reason;
            Log::Error(fmt::format("Could not save the stored preferences to {} ({}); the changes stay pending",
                                   s.path.string(), result.reason));
            return false;
        }
        s.reconnect = false;
        s.fileId = IdOf(s.path);
        EnterLogMode(s);
    }
    if (s.db == nullptr) {
        if (s.openFailed) {
            s.lastSaveError = "the save file could not be opened";
            Log::Error(fmt::format("Could not save the stored preferences to {}: the file could not be opened; "
                                   "the changes stay pending",
                                   s.path.string()));
            return false;
        }
        // Never opened: the memory is the store (tests, tools).
        s.dirty.clear();
        s.clearAll = false;
        return true;
    }
    std::string error;
    int errorCode = SQLITE_OK;
    bool written = !HasPendingChanges() || WritePending(s, error, errorCode);
    if (written && !checkpoint && s.logMode) {
        written = FoldLog(s, error, errorCode);
    }
    if (!written) {
        s.lastSaveError = PlainReason(errorCode, error);
        Log::Error(fmt::format("Could not save the stored preferences to {} ({}); the changes stay pending",
                               s.path.string(), error));
        if (errorCode == SQLITE_READONLY_DBMOVED) {
            // Moved between our check and the write: the next flush writes the whole store afresh.
            ForgetFile(s);
        }
        return false;
    }
    s.dirty.clear();
    s.clearAll = false;
    return true;
}

std::string Prefs::LastSaveError() {
    return State().lastSaveError;
}

bool Prefs::HasPendingChanges() {
    const PrefsState& s = State();
    return s.clearAll || !s.dirty.empty();
}

}  // namespace engine
