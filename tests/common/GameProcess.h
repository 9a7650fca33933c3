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

#include <nlohmann/json_fwd.hpp>

namespace testing_common {

// `s` in single quotes for the shell.
std::string Quote(const std::string& s);
// Runs that draw (a window under Xvfb, or headless screenshots) load the system's GL driver, whose own
// allocations outlive the run: in the sanitizer build the leak checker must not count them as ours.
inline constexpr const char* GL_DRIVER_ENV = "ASAN_OPTIONS=detect_leaks=0 ";
// GL_DRIVER_ENV, then xvfb-run with a screen large enough for the biggest window the tests open.
inline constexpr const char* XVFB_RUN = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' ";
// Runs `command` through the shell with stderr joined to stdout; returns its exit code (-1 if it
// did not exit normally).
int RunCommand(const std::string& command, std::string& output);
std::string ReadFile(const std::filesystem::path& file);
// Standard Base64 (RFC 4648, padded); nullopt on a character outside the alphabet.
std::optional<std::string> Base64Decode(const std::string& text);
// A whole gzip stream (RFC 1952); nullopt when it does not inflate to its end.
std::optional<std::string> Gunzip(const std::string& bytes);
// What a game started by RunUntilThenSignal did: its exit code (128 + the signal when a signal ended
// it) and everything it wrote (stdout and stderr together).
struct SignalledRun {
    int exitCode = -1;
    std::string output;
};
// Starts the game with `args` (and `environment`, "NAME=value" entries added to the test's own), waits
// until its output shows `readyLine`, then sends `signal` and collects the rest. A game that never gets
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

struct GameRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};
// Runs PATROLDAY_EXECUTABLE with `args` (shell words, quoted by the caller) to its end; `draws` for a run
// that renders (see GL_DRIVER_ENV).
GameRun RunGame(const std::string& args, bool draws = false);

// The game as a child process whose stdout and stderr (joined) are read as they come, so that a test
// can act at a moment of the run: wait for a line, then signal or kill it. The destructor kills a game
// still running.
class RunningGame {
public:
    RunningGame() = default;
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Starts PATROLDAY_EXECUTABLE with `args` (and `environment`, "NAME=value" entries added to the
    // test's own); false when it cannot be spawned.
    bool Start(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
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
