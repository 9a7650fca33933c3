// Golden determinism: the same seed and the same input give the same game, frame for frame. Runs the
// real executable twice headless (bot and input script), and windowed at a fixed step of exactly 1/60
// against headless, and compares the logs and the bot's report byte for byte.
#include <gtest/gtest.h>

#include "tests/common/GameProcess.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <fmt/format.h>

namespace fs = std::filesystem;

namespace {

using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::RunCommand;

struct PlayResult {
    int exitCode = -1;
    std::string report; // stdout: the bot's lines
    std::string log;    // the log file, "frame LEVEL message" per line
};

class AppDeterminism : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() / fmt::format("patrolday-determinism-{}-{}", ::getpid(),
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Each run starts from a fresh data folder of its own.
    PlayResult Play(const std::string& name, const std::string& args, const std::string& launcher = "") {
        PlayResult run;
        const fs::path log = m_dir / (name + ".log");
        run.exitCode =
            RunCommand("(" + launcher + Quote(PATROLDAY_EXECUTABLE) + " " + args + " --log-file " +
                           Quote(log.string()) + " --data-dir " + Quote((m_dir / name).string()) + " 2>/dev/null)",
                       run.report);
        run.log = ReadFile(log);
        return run;
    }
    fs::path m_dir;
};

// The lines only a real window and sound device write at start (no device, no vsync): everything else is
// the game's own and must match.
std::string WithoutDeviceLines(const std::string& log) {
    std::istringstream in(log);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const bool device = line.rfind("0 WARN Audio: ", 0) == 0 || line.rfind("0 WARN Vsync unavailable", 0) == 0;
        if (!device) {
            out += line + "\n";
        }
    }
    return out;
}

} // namespace

TEST_F(AppDeterminism, TheSameSeedAndBotTwiceGiveTheSameLogByteForByte) {
    const std::string args = "--headless --autoplay --days 3 --seed 5";
    const PlayResult first = Play("first", args);
    const PlayResult second = Play("second", args);
    ASSERT_EQ(first.exitCode, 0) << first.report;
    ASSERT_EQ(second.exitCode, 0) << second.report;
    ASSERT_NE(first.report.find("autoplay: 3 days complete"), std::string::npos) << first.report;
    EXPECT_GT(first.log.size(), 1000u) << "the log shows the play: " << first.log;
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.report, second.report);
}

TEST_F(AppDeterminism, TheSameSeedAndInputScriptTwiceGiveTheSameLogByteForByte) {
    const std::string script = std::string(PATROLDAY_TEST_SOURCE_DIR) + "/tests/app/data/dayone.txt";
    const std::string args = "--headless --seed 7 --input-script " + Quote(script);
    const PlayResult first = Play("first", args);
    const PlayResult second = Play("second", args);
    ASSERT_EQ(first.exitCode, 0) << first.report;
    EXPECT_NE(first.log.find("STATE: LEVEL_COMPLETE"), std::string::npos) << "the script plays the day\n" << first.log;
    EXPECT_EQ(first.log, second.log);
}

TEST_F(AppDeterminism, AWindowAtAFixedStepOfOneSixtiethPlaysLikeHeadless) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    }
    // The first 700 frames of a bot day (the scan, a pull-over, the laptop and a paid verdict) keep the
    // windowed run, paced at 60 frames a second, short; whole days agree just the same (see the README).
    const std::string args = "--autoplay --days 1 --seed 5 --frames 700";
    const PlayResult headless = Play("headless", "--headless " + args);
    const PlayResult windowed = Play("windowed", "--fixed-dt 1/60 " + args, testing_common::XVFB_RUN);
    ASSERT_EQ(headless.exitCode, 0) << headless.report;
    ASSERT_EQ(windowed.exitCode, 0) << windowed.report;
    ASSERT_NE(headless.report.find("day 1 round 1:"), std::string::npos) << "a round was played\n" << headless.report;
    EXPECT_EQ(windowed.report, headless.report);
    EXPECT_EQ(WithoutDeviceLines(windowed.log), headless.log);
}
