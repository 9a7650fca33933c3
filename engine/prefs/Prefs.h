#pragma once
// Stored preferences: a persistent key-value store of text, integer and float values with an explicit
// flush, kept in one SQLite file ("prefs.sqlite3" in the data folder). Values set since the last
// flush live in memory only; Save() commits all of them in one transaction, so a crash loses at most
// what changed since the last flush and never the state that was flushed before.
// The whole store is read into memory on Open; reads never touch the file. Main thread only.
// Never opened, the store works purely in memory (tests of other modules rely on that).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // Opens (creating when absent) the store in `file`. A file that is not a valid store is moved
    // aside to "<file>.corrupt-<timestamp>", a warning is logged and the store starts empty.
    // Returns false only when no usable file can be had; the store then works in memory.
    // An open store is closed first; the file's content replaces the in-memory view.
    static bool Open(const std::filesystem::path& file);
    // Drops the connection and every value not yet flushed, and empties the in-memory view.
    static void Close();
    static bool IsOpen();
    // The file given to the last Open (also when that Open failed); empty after Close.
    static std::filesystem::path FilePath();

    // Reads return `defaultValue` when the key is absent or holds another kind of value. Kinds are
    // strict: GetFloat of an int value and GetInt of a float value return the default too.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    // NaN cannot be stored: it is refused with an error and the key keeps its value.
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    // What the file holds under `key` when it is not a text value, so that the save store can keep it
    // before overwriting: an int or float in decimal, or the raw bytes of a row that could not be read as
    // its kind (a BLOB, a text under kind "int", ...). `what` names it ("an int", "a BLOB under kind
    // \"string\""). Nullopt when the key holds text or nothing.
    static std::optional<std::string> NonTextValue(std::string_view key, std::string& what);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Flush: commits every change since the last flush in one transaction. Returns false (and logs an
    // error) when the write fails; the changes then stay pending for the next flush. Blocks until the
    // data is on disk, earlier checkpoints included. A file deleted or replaced since the last flush is written afresh
    // from memory. Never opened: marks everything flushed and returns true; after a failed Open it returns false, so a
    // lost write is never reported as saved.
    static bool Save();
    // A checkpoint flush: commits every change like Save() but without waiting for the disk. Once it
    // returns, a killed or crashed game keeps what it committed; a power cut may lose the last
    // checkpoints (never what an earlier Save() put on disk) and never damages the store. Commits go to
    // a log beside the store, which the next Save(), Open or Close folds into it. Where the log cannot be
    // made (a read-only or full folder at Open) it is a full flush.
    static bool SaveCheckpoint();
    // True when changes are waiting for Save().
    static bool HasPendingChanges();
    // Why the last Save() failed ("disk full", "the file could not be opened", ...); empty when it
    // succeeded or nothing was saved yet.
    static std::string LastSaveError();

    // Flushes (Save and SaveCheckpoint, failed ones too) since start and the wall time they took, for
    // frame-time reports.
    struct SaveTimes {
        int64_t count = 0;
        double seconds = 0.0;
    };
    static SaveTimes Times();

private:
    static bool Flush(bool checkpoint);
    static bool WriteStore(bool checkpoint);
};

}  // namespace engine
