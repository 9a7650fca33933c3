/*
 * Runs the game executable for a test and decodes the data it stores. RunGame goes through the
 * shell and blocks to the end, whereas RunningGame spawns the child itself and reads its output
 * through a pipe, so a test can act mid-run; RunUntilThenSignal is that path as Start, ReadUntil,
 * Signal, Wait. ReadSaveBucket chains ReadStoredText, a JSON wrapper, Base64Decode and Gunzip, and
 * gives nullopt when a step yields nothing.
 */
#include "tests/common/GameProcess.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_common {
namespace fs = std::filesystem;

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped
        // quote and reopens: it's becomes 'it'\''s'.
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// Output is appended to what `output` already holds. Reading to end of file comes before pclose,
// which waits for the shell and returns its status.
int RunCommand(const std::string& command, std::string& output) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

GameRun RunGame(const std::string& args, bool draws) {
    GameRun run;
    // GL_DRIVER_ENV ends in a space, so the shell takes it as a variable assignment in front of
    // the quoted program.
    run.exitCode = RunCommand((draws ? GL_DRIVER_ENV : "") + Quote(PATROLDAY_EXECUTABLE) + " " + args, run.output);
    return run;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<std::string> Base64Decode(const std::string& text) {
    static const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') {
            break;
        }
        const size_t v = ALPHABET.find(c);
        if (v == std::string::npos) {
            return std::nullopt;
        }
        // Each character adds 6 bits, and a byte leaves from the top once 8 are waiting. For
        // "TWE=": 19 and 22 make 12 bits, giving 77 ('M') with 4 left; 4 makes it 10, giving 97
        // ('a') with 2 left, which are dropped at '='. Older bits may shift out of `bits` because
        // the mask keeps just the current byte.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return out;
}

std::optional<std::string> Gunzip(const std::string& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[4096];
    int rc = Z_OK;
    // Input that stops short ends the loop too: with no progress possible, inflate returns
    // Z_BUF_ERROR, and the result is nullopt rather than a partial text.
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    return rc == Z_STREAM_END ? std::optional<std::string>(out) : std::nullopt;
}

SignalledRun RunUntilThenSignal(const std::vector<std::string>& args, const std::string& readyLine, int signal,
                                const std::vector<std::string>& environment) {
    SignalledRun result;
    RunningGame game;
    if (!game.Start(args, environment)) {
        ADD_FAILURE() << "the game could not be started";
        return result;
    }
    // A deadline so that a game that never gets ready fails the test instead of hanging it.
    if (game.ReadUntil([&readyLine](const std::string& output) { return output.find(readyLine) != std::string::npos; },
                       std::chrono::seconds(60))) {
        game.Signal(signal);
    } else {
        ADD_FAILURE() << "the game never logged '" << readyLine << "'; output so far:\n" << game.output();
        // Wait reads until the pipe closes, so a game left running here would block the test.
        game.Signal(SIGKILL);
    }
    result.exitCode = game.Wait();
    result.output = game.output();
    return result;
}

std::optional<std::string> ReadStoredText(const std::filesystem::path& prefsFile, const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(prefsFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<std::string> text;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND kind = 'string'", -1, &statement, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // The column text belongs to the statement, so it is copied into the string before the
            // finalize below.
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
}

std::optional<nlohmann::json> ReadSaveBucket(const std::filesystem::path& prefsFile, const std::string& bucketKey) {
    const std::optional<std::string> text = ReadStoredText(prefsFile, bucketKey);
    if (!text) {
        return std::nullopt;
    }
    // With exceptions off, malformed text becomes a discarded value, which the is_object test
    // rejects. That test must come first, since value() throws on anything but an object.
    const nlohmann::json wrapper = nlohmann::json::parse(*text, nullptr, false);
    if (!wrapper.is_object() || wrapper.value("version", "") != "0.0.1.0" ||
        wrapper.value("compressed", false) != true) {
        return std::nullopt;
    }
    const std::optional<std::string> gzip = Base64Decode(wrapper.value("data", ""));
    const std::optional<std::string> payload = gzip ? Gunzip(*gzip) : std::nullopt;
    if (!payload) {
        return std::nullopt;
    }
    nlohmann::json data = nlohmann::json::parse(*payload, nullptr, false);
    return data.is_object() ? std::optional<nlohmann::json>(data) : std::nullopt;
}

RunningGame::~RunningGame() {
    // A positive m_pid means a child that has not been reaped. The kill precedes Wait, which would
    // otherwise last as long as the game does.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        Wait();
    }
}

bool RunningGame::Start(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    // Both originals are closed in the child after the two duplications. The parent closes its own
    // write end after the spawn as well; while a copy stays open, the reader never sees end of
    // file.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = PATROLDAY_EXECUTABLE;
    // argv needs writable char pointers, so these copies own the text and must outlive the spawn
    // call.
    std::vector<std::string> copies = args;
    std::vector<char*> argv{program.data()};
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) {
        envp.push_back(*e);
    }
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);
    const int rc = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        // Resets the pid after a failed spawn, so that Signal, Wait and the destructor do not act
        // on a process that never started.
        m_pid = -1;
        return false;
    }
    m_fd = fds[0];
    m_output.clear();
    m_exitCode = -1;
    return true;
}

bool RunningGame::ReadSome(std::chrono::milliseconds wait) {
    if (m_fd < 0) {
        return false;
    }
    pollfd fd{m_fd, POLLIN, 0};
    const int ready = ::poll(&fd, 1, static_cast<int>(wait.count()));
    if (ready <= 0) {
        // True means "still open", not "got data": a quiet interval or an interrupted poll lets
        // the caller try again.
        return ready == 0 || errno == EINTR;
    }
    char buffer[4096];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n <= 0) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_output.append(buffer, static_cast<size_t>(n));
    return true;
}

bool RunningGame::ReadUntil(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The predicate gets the whole output so far, so a line split over two reads is still found.
    // It is tested before the clock, so text already read counts even with a zero timeout.
    while (!done(m_output)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !ReadSome(std::min(left, std::chrono::milliseconds(100)))) {
            return done(m_output);
        }
    }
    return true;
}

void RunningGame::Signal(int signal) const {
    // After Wait the pid is -1, and kill with -1 would signal every process the user may signal.
    if (m_pid > 0) {
        ::kill(m_pid, signal);
    }
}

int RunningGame::Wait() {
    // Drains the pipe before waitpid, because a child stuck writing to a full pipe would never
    // exit. There is no deadline here.
    while (ReadSome(std::chrono::milliseconds(200))) {
    }
    if (m_pid > 0) {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        // A game ended by SIGKILL (9) gives 137. The code is stored and the pid cleared, so a
        // second Wait returns the same value without reaping again.
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        m_pid = -1;
    }
    return m_exitCode;
}

}  // namespace testing_common
