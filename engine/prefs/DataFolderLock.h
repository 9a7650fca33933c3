#pragma once
// One game per data folder: an advisory lock (flock) on "prefs.lock" in the folder, held while the game
// runs and released by the kernel when the process ends, however it ends. The file holds the holder's
// process id, so that a second game can say who has the folder.

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "prefs.lock";

    enum class Result {
        Held,     // the folder is ours until Release
        Busy,     // another process holds it: do not touch the store
        Unlocked, // no lock file can be had (a read-only folder): the game may go on, unguarded
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Never waits. `message` says why on Busy ("... is used by another Patrol Day (process 123)") and
    // on Unlocked.
    Result Acquire(const std::filesystem::path& folder, std::string& message);
    void Release();
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace engine
