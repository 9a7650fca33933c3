#pragma once
// Command-line options of the patrolday executable, parsed once into typed values.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace app {

// Which verdicts the autoplay bot gives: good reads the record and judges it right, random picks any of
// the three, bad picks the wrong verdict that still pays (a fine for an arrest, an arrest for a fine,
// a fine for an honest driver), so its days still end.
enum class AutoplaySkill { Good, Random, Bad };

// Parses "good", "random" or "bad".
std::optional<AutoplaySkill> ParseAutoplaySkill(const std::string& text);

// A PNG of the picture shown after frame `frame` (1-based) goes to `file`.
struct ScreenshotRequest {
    int64_t frame = 0;
    std::string file;
};

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;    // stop after this many frames (through the quit path)
    std::optional<double> seconds;    // stop after this much unscaled time
    std::optional<double> fixedDt;    // seconds per frame; headless runs default to exactly 1/60
    uint32_t seed = 0;
    std::string dataDir;
    std::string contentDir;
    std::string scene;                // first scene; empty: the game's boot scene
    std::string inputScript;
    std::string logFile;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::vector<ScreenshotRequest> screenshots;
    bool autoplay = false;            // the bot plays until `days` days are complete
    int days = 1;
    AutoplaySkill autoplaySkill = AutoplaySkill::Good;
    bool frameStats = false;          // windowed: print frame-time percentiles at quit
    std::string analyticsEndpoint;    // where analytics records are posted; empty: the content's, else none
    std::string analyticsCaFile;      // PEM certificates to trust for that endpoint
};

// Parses argv. Returns 0 to go on, or the exit code to stop with (help and version: -1, meaning exit 0;
// bad flags: 2, after a message that names the flag and what it accepts).
int ParseOptions(int argc, char** argv, Options& options);

// Seconds per frame from "0.02", "1/60" or "1 / 60"; nullopt when the text is neither.
std::optional<double> ParseSeconds(const std::string& text);

}  // namespace app
