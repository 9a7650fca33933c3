#pragma once
// Helpers of the tests that run the real executable: shell quoting, running a command, reading its
// files, and decoding a save bucket by hand (Base64, then gzip) the way any outside tool would.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
// What a game started by RunUntilThenSignal did: its exit code (128 + the signal when a signal ended
// it) and everything it wrote to stderr.
struct SignalledRun {
    int exitCode = -1;
    std::string output;
};
// Starts the game with `args` (and `environment`, "NAME=value" entries added to the test's own), waits
// until its stderr shows `readyLine`, then sends `signal` and collects the rest. A game that never gets
// ready within a minute fails the test and is killed.
SignalledRun RunUntilThenSignal(const std::vector<std::string>& args, const std::string& readyLine, int signal,
                                const std::vector<std::string>& environment = {});
// The text a stored-preferences entry holds in the game's prefs.sqlite3, read with SQLite's own C API;
// nullopt when there is none.
std::optional<std::string> ReadStoredText(const std::filesystem::path& prefsFile, const std::string& key);
// The stored entry of one save bucket in the game's prefs.sqlite3, read with SQLite's own C API and
// unwrapped ({"version":"0.0.1.0", "compressed":true, "data":<Base64 of gzip>}): the JSON object of
// its values; nullopt when the entry is missing or does not unwrap.
std::optional<nlohmann::json> ReadSaveBucket(const std::filesystem::path& prefsFile, const std::string& bucketKey);

}  // namespace testing_common
