#pragma once
// Helpers of the tests that run the real executable: shell quoting, running a command, reading its
// files, and decoding a save bucket by hand (Base64, then gzip) the way any outside tool would.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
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
// The stored entry of one save bucket in the game's prefs.sqlite3, read with SQLite's own C API and
// unwrapped ({"version":"0.0.1.0", "compressed":true, "data":<Base64 of gzip>}): the JSON object of
// its values; nullopt when the entry is missing or does not unwrap.
std::optional<nlohmann::json> ReadSaveBucket(const std::filesystem::path& prefsFile, const std::string& bucketKey);

struct GameRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};
// Runs PATROLDAY_EXECUTABLE with `args` (shell words, quoted by the caller) to its end.
GameRun RunGame(const std::string& args);

// The game as a child process whose stdout and stderr (joined) are read as they come, so that a test
// can act at a moment of the run: wait for a line, then signal or kill it. The destructor kills a game
// still running.
class RunningGame {
public:
    RunningGame() = default;
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Starts PATROLDAY_EXECUTABLE with `args`; false when it cannot be spawned.
    bool Start(const std::vector<std::string>& args);
    // Reads until `done(output)` holds, the game exits, or `timeout` passes; true when `done` held.
    bool ReadUntil(const std::function<bool(const std::string& output)>& done, std::chrono::milliseconds timeout);
    void Signal(int signal) const;
    // Reads the rest and reaps the game: its exit code, or 128 + the signal that ended it.
    int Wait();
    const std::string& output() const { return m_output; }
    pid_t pid() const { return m_pid; }

private:
    // One read of what is there within `wait`; false once the game closed its output.
    bool ReadSome(std::chrono::milliseconds wait);

    pid_t m_pid = -1;
    int m_fd = -1;
    std::string m_output;
    int m_exitCode = -1;
};

}  // namespace testing_common
