#pragma once
// Stored preferences: a persistent key-value store of text, integer and float values with an explicit
// flush, kept in one SQLite file ("prefs.sqlite3" in the data folder). Values set since the last
// flush live in memory only; Save() commits all of them in one transaction, so a crash loses at most
// what changed since the last flush and never the state that was flushed before.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // Opens (creating when absent) the store in `file`. A file that is not a valid store is moved
    // aside to "<file>.corrupt-<timestamp>", a warning is logged and the store starts empty.
    // Returns false only when no usable file can be had; the store then works in memory.
    static bool Open(const std::filesystem::path& file);
    // Drops the connection and every value not yet flushed, and empties the in-memory view.
    static void Close();
    static bool IsOpen();
    static std::filesystem::path FilePath();

    // Reads return `defaultValue` when the key is absent or holds another kind of value.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Flush: commits every change since the last flush in one transaction. Returns false (and logs an
    // error) when the write fails; the changes then stay pending for the next flush.
    static bool Save();
    // True when changes are waiting for Save().
    static bool HasPendingChanges();
};

}  // namespace engine
