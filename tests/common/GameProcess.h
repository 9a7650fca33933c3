#pragma once
// Helpers of the tests that run the real executable: shell quoting, running a command, reading its
// files, and decoding a save bucket by hand (Base64, then gzip) the way any outside tool would.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace testing_common {

// `s` in single quotes for the shell.
std::string Quote(const std::string& s);
// Runs `command` through the shell with stderr joined to stdout; returns its exit code (-1 if it
// did not exit normally).
int RunCommand(const std::string& command, std::string& output);
std::string ReadFile(const std::filesystem::path& file);
// Standard Base64 (RFC 4648, padded); nullopt on a character outside the alphabet.
std::optional<std::string> Base64Decode(const std::string& text);
// A whole gzip stream (RFC 1952); nullopt when it does not inflate to its end.
std::optional<std::string> Gunzip(const std::string& bytes);
// The stored entry of one save bucket in the game's prefs.sqlite3, read with SQLite's own C API and
// unwrapped ({"version":"0.0.1.0", "compressed":true, "data":<Base64 of gzip>}): the JSON object of
// its values; nullopt when the entry is missing or does not unwrap.
std::optional<nlohmann::json> ReadSaveBucket(const std::filesystem::path& prefsFile, const std::string& bucketKey);

}  // namespace testing_common
