#pragma once
// Command-line options of the patrolday executable.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;    // stop after this many frames (through the quit path)
    std::optional<double> seconds;    // stop after this much unscaled time
    std::optional<double> fixedDt;    // seconds per frame in headless runs (default 1/60)
    int64_t seed = 0;
    std::string dataDir;
    std::string contentDir;
    std::string scene;                // first scene; empty: the game's boot scene
    std::string inputScript;
    std::string logFile;
    std::string logLevel = "info";
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::vector<std::string> screenshots;  // "FRAME:FILE"
    bool autoplay = false;            // the bot plays until `days` days are complete
    int days = 1;
    std::string autoplaySkill = "good";  // good, random or bad
    bool frameStats = false;          // windowed: print frame-time percentiles at quit
    std::string analyticsEndpoint;    // where analytics records are posted; empty: the content's, else none
    std::string analyticsCaFile;      // PEM certificates to trust for that endpoint
};

// Parses argv. Returns 0 to go on, or the exit code to stop with (help and version: 0; bad flags: 2).
int ParseOptions(int argc, char** argv, Options& options);

}  // namespace app
