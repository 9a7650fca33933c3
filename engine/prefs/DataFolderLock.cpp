#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

namespace engine {
namespace {

// The holder's process id as written in the file, or empty when it cannot be read.
std::string ReadHolder(int fd) {
    char buffer[32] = {};
    const ssize_t got = ::pread(fd, buffer, sizeof(buffer) - 1, 0);
    if (got <= 0) {
        return {};
    }
    std::string_view text(buffer, static_cast<size_t>(got));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    return text.find_first_not_of("0123456789") == std::string_view::npos ? std::string(text) : std::string();
}

} // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& message) {
    Release();
    const std::filesystem::path file = folder / FILE_NAME;
    bool writable = true;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A read-only folder may still hold the lock file of an earlier run: a read-only descriptor
        // locks just as well.
        writable = false;
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        message = fmt::format("cannot lock the data folder {} ({}): a second game on it would not be noticed",
                              folder.string(), std::strerror(errno));
        return Result::Unlocked;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string holder = ReadHolder(fd);
            ::close(fd);
            message = holder.empty() ? fmt::format("the data folder {} is used by another Patrol Day", folder.string())
                                     : fmt::format("the data folder {} is used by another Patrol Day (process {})",
                                                   folder.string(), holder);
            return Result::Busy;
        }
        ::close(fd);
        message = fmt::format("cannot lock the data folder {} ({}): a second game on it would not be noticed",
                              folder.string(), std::strerror(error));
        return Result::Unlocked;
    }
    if (writable) {
        const std::string pid = fmt::format("{}\n", ::getpid());
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
            // The lock holds all the same; only the message of a second game loses the process id.
        }
    }
    m_fd = fd;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (m_fd >= 0) {
        // The file stays: removing it would race with a game that has just opened it.
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace engine
