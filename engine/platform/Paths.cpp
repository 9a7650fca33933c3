/*
 * Resolves the data, content and streaming folders. Each getter returns the folder that was set,
 * else works out a default on every call; setting an empty path brings the default back. The
 * streaming default hangs below ContentFolder, so moving the content moves it too. Only
 * EnsureDataFolder creates anything on disk.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* APP_FOLDER = "patrolday";

struct PathsState {
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;
    std::filesystem::path streamingFolder;
};

PathsState& State() {
    static PathsState s_state;
    return s_state;
}

// Empty stays empty because it stands for "not set". Making the path absolute now keeps a later
// change of working directory from moving the folder. Normalising is purely textual: "/a/b/../c"
// becomes "/a/c".
std::filesystem::path Absolute(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return {};
    }
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    return ec ? folder : absolute.lexically_normal();
}

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    // A service account or a stripped environment may have no HOME; the password entry still knows.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

}  // namespace

std::filesystem::path Paths::DataFolder() {
    const PathsState& s = State();
    if (!s.dataFolder.empty()) {
        return s.dataFolder;
    }
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] != '\0' && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / APP_FOLDER;
    }
    return HomeFolder() / ".local" / "share" / APP_FOLDER;
}

void Paths::SetDataFolder(const std::filesystem::path& folder) {
    State().dataFolder = Absolute(folder);
}

bool Paths::EnsureDataFolder() {
    const std::filesystem::path folder = DataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories returns false without an error when the folder already exists, so its
    // result is not used and the folder itself is checked.
    if (!ec && std::filesystem::is_directory(folder, ec)) {
        return true;
    }
    Log::Error(fmt::format("Could not create the data folder {}: {}", folder.string(),
                           ec ? ec.message() : "a file of that name is in the way"));
    return false;
}

std::filesystem::path Paths::ContentFolder() {
    const PathsState& s = State();
    if (!s.contentFolder.empty()) {
        return s.contentFolder;
    }
    std::error_code ec;
    // The link names the running executable, so "/opt/game/run" gives "/opt/game/content" wherever
    // the program was started from. The working directory stands in if the link cannot be read.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path(ec) : exe.parent_path()) / "content";
}

void Paths::SetContentFolder(const std::filesystem::path& folder) {
    State().contentFolder = Absolute(folder);
}

std::filesystem::path Paths::StreamingAssetsFolder() {
    const PathsState& s = State();
    return s.streamingFolder.empty() ? ContentFolder() / "streaming" : s.streamingFolder;
}

void Paths::SetStreamingAssetsFolder(const std::filesystem::path& folder) {
    State().streamingFolder = Absolute(folder);
}

}  // namespace engine
