/*
 * Runs a child process with its output going into one pipe, whose read end the parent keeps. Start
 * creates both, and the waiting methods all pull text through ReadSome, which appends to m_output
 * and sets m_closed at the end of the output. Wait reaps the child and sets m_exited, after which
 * neither Signal nor the destructor touches the pid, since the system may have given it to another
 * process.
 */
#include "tests/common/SpawnedProcess.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_common {

SpawnedProcess::~SpawnedProcess() {
    // The pid check matters because kill with -1 would signal every process the user may signal.
    if (m_pid > 0 && !m_exited) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool SpawnedProcess::Start(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    // The actions run in order in the child: once both streams are duplicated, the original pipe
    // ends can go.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // argv needs writable, null-terminated strings, so the const arguments are copied, and the
    // copies must live until the spawn call returns.
    std::vector<std::string> copies = args;
    std::string path = program;
    std::vector<char*> argv{path.data()};
    for (auto& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const int rc = posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent also gives up its write end next: while that stayed open, read would never report
    // the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        m_pid = -1;
        return false;
    }
    m_fd = fds[0];
    return true;
}

bool SpawnedProcess::ReadSome(int timeoutMs) {
    if (m_closed) {
        return false;
    }
    pollfd fd{m_fd, POLLIN, 0};
    const int ready = ::poll(&fd, 1, timeoutMs);
    if (ready <= 0) {
        return true; // nothing yet (or interrupted)
    }
    char buffer[4096];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n <= 0) {
        m_closed = true;
        return false;
    }
    m_output.append(buffer, static_cast<size_t>(n));
    return true;
}

bool SpawnedProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (m_output.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end || !ReadSome(50)) {
            return m_output.find(text) != std::string::npos;
        }
    }
    return true;
}

bool SpawnedProcess::WaitStopped(std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // "pid (name) S ...": the state follows the closing parenthesis.
        const size_t close = line.rfind(')');
        // The last parenthesis counts because the name may contain some: in "42 (a) b) T 1" it is
        // at index 8, and the state at index 10.
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T') {
            return true;
        }
        // Draining keeps the program from blocking on a full pipe, and the timeout paces the
        // polling.
        ReadSome(10);
    }
    return false;
}

void SpawnedProcess::Signal(int signal) {
    if (m_pid > 0 && !m_exited) {
        ::kill(m_pid, signal);
    }
}

int SpawnedProcess::Wait(std::chrono::milliseconds deadline) {
    if (m_exited) {
        return m_exitCode;
    }
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (ReadSome(50)) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            // m_exitCode is still -1 here, so a later Wait returns -1 again.
            m_exited = true;
            return -1;
        }
    }
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_exited = true;
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return m_exitCode;
}

} // namespace testing_common
