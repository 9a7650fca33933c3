#pragma once
// Where the program keeps and finds its files: the data folder (stored preferences, logs the player
// asks for), the content folder the game loads from, and the streaming-assets folder under it.
// Main thread only. Overrides set here hold for the rest of the run; an empty path clears one.

#include <filesystem>

namespace engine {

class Paths {
public:
    // "$XDG_DATA_HOME/patrolday", or "$HOME/.local/share/patrolday" when XDG_DATA_HOME is unset, empty
    // or relative, unless SetDataFolder gave another one (the --data-dir option). Not created here.
    static std::filesystem::path DataFolder();
    // A relative path is made absolute against the current directory at the time of the call.
    static void SetDataFolder(const std::filesystem::path& folder);
    // Creates the data folder with its parents. Returns false and logs an error when it cannot.
    static bool EnsureDataFolder();

    // The folder the game's content is read from. Default: "content" beside the executable.
    static std::filesystem::path ContentFolder();
    static void SetContentFolder(const std::filesystem::path& folder);

    // Content folder + "/streaming" unless set on its own.
    static std::filesystem::path StreamingAssetsFolder();
    static void SetStreamingAssetsFolder(const std::filesystem::path& folder);
};

}  // namespace engine
