// Runs the real executable in a window under Xvfb with --frame-stats: the report at quit has every row
// and its counts, the start-up baked the font atlas once (the UI and the renderer share it), and sprite
// textures were made ahead of their first draw, none of them twice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tests/common/GameProcess.h"

namespace fs = std::filesystem;

namespace {

using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::RunCommand;

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

TEST(AppFrameStats, WindowedRunReportsFrameTimesAndBakesTheAtlasOnce) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    }
    const fs::path dir = fs::temp_directory_path() / ("patrolday-framestats-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path log = dir / "log.txt";
    std::string output;
    // Game time follows the fixed step, so the frames shown do not depend on the machine's speed.
    const int rc = RunCommand(
        testing_common::XVFB_RUN + Quote(PATROLDAY_EXECUTABLE) + " --frames 90 --fixed-dt 0.0166667 --frame-stats" +
            " --data-dir " + Quote((dir / "data").string()) + " --log-level debug --log-file " + Quote(log.string()),
        output);
    if (rc != 0 && output.find("cannot open the game window") != std::string::npos) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no window under Xvfb on this machine";
    }
    ASSERT_EQ(rc, 0) << output;
    EXPECT_TRUE(std::regex_search(output, std::regex(R"(frame stats: 90 frames presented in [0-9.]+ s: [0-9.]+ fps)")))
        << output;
    for (const char* row : {"frame ", "update ", "draw list ", "gpu wait ", "present "}) {
        EXPECT_TRUE(std::regex_search(output, std::regex(std::string("frame stats: ") + row +
                                                         R"( *[0-9.]+ +[0-9.]+ +[0-9.]+ +[0-9.]+  frame [0-9]+)")))
            << row << "\n"
            << output;
    }
    EXPECT_TRUE(std::regex_search(output, std::regex(R"(over one period [0-9]+, over two periods [0-9]+)"))) << output;
    EXPECT_NE(output.find("font atlas baked 1x"), std::string::npos) << output;
    // The time since exec includes the loading of the libraries before main: never less than the time
    // since start, less one tick of the kernel's clock.
    std::smatch start;
    ASSERT_TRUE(std::regex_search(
        output, start, std::regex(R"(first frame presented ([0-9]+) ms after start \(([0-9]+) ms after exec\))")))
        << output;
    EXPECT_GE(std::stod(start[2].str()), std::stod(start[1].str()) - 10.0) << output;
    const std::string text = ReadFile(log);
    EXPECT_EQ(Count(text, "Font atlas baked:"), 1u) << text;
    // 90 frames give the preloader at least eleven uploads even when no frame has time to spare.
    EXPECT_GE(Count(text, "Sprite texture made ahead: "), 1u) << text;
    const std::regex made(R"(Sprite texture made(?: ahead)?: (\S+))");
    std::set<std::string> paths;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), made); it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE(paths.insert((*it)[1].str()).second) << "made twice: " << (*it)[1].str();
    }
    fs::remove_all(dir);
}

} // namespace
