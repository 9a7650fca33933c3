#pragma once
// A program run by a test with its output (stdout and stderr together) read as it comes, so that the
// test can wait for a line, send the program a signal, see it stopped, and collect its exit. Every wait
// has a deadline: a program that hangs fails the test and is killed instead of hanging it.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_common {

class SpawnedProcess {
public:
    SpawnedProcess() = default;
    // Kills the program if it still runs.
    ~SpawnedProcess();
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    bool Start(const std::string& program, const std::vector<std::string>& args);
    // Reads until the output contains `text`; false at the deadline or when the program ended first.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds deadline = std::chrono::seconds(60));
    // Reads until the program is stopped (SIGSTOP, SIGTSTP); false at the deadline.
    bool WaitStopped(std::chrono::milliseconds deadline = std::chrono::seconds(20));
    void Signal(int signal);
    // Reads to the end and returns the exit code (128 + signal when killed); kills the program and
    // returns -1 at the deadline.
    int Wait(std::chrono::milliseconds deadline = std::chrono::seconds(120));
    const std::string& output() const { return m_output; }
    pid_t pid() const { return m_pid; }

private:
    // Reads what is there within `timeoutMs`; false once the output is closed.
    bool ReadSome(int timeoutMs);

    pid_t m_pid = -1;
    int m_fd = -1;
    bool m_closed = false;
    int m_exitCode = -1;
    bool m_exited = false;
    std::string m_output;
};

} // namespace testing_common
