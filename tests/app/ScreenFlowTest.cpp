// Runs the real executable on the screen-flow preview scene with a scripted player: the start
// button, the scanner and pull-over tutorials, two pull-overs with a fine and an arrest, the
// level-complete screen, the next day and its radio-operator round. Headless, the run is checked from
// its log and from screenshots of its offscreen frames.

#include <gtest/gtest.h>

#include "tests/common/GameProcess.h"
#include "tests/common/Picture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>


namespace fs = std::filesystem;

namespace {

using testing_common::Brightness;
using testing_common::LoadPng;
using testing_common::Quote;
using testing_common::RunCommand;

constexpr const char* SCRIPT = R"(f40 CLICK Canvas/StartScreen/StartButton
f100 CLICK Canvas/GameScreen/CopScene/ScanButton/Disc
# the first touch of the road takes the laser hint down
f160 DOWN 270 520
f162 UP
f460 CLICK Canvas/GameScreen/CopScene/PullOverButton/Disc
f700 CLICK Canvas/GameScreen/InvestigationScene/FineButton
f1100 CLICK Canvas/GameScreen/CopScene/PullOverButton/Disc
f1350 CLICK Canvas/GameScreen/InvestigationScene/ArrestButton
f1620 CLICK Canvas/LevelCompleteScreen/Card/ContinueButton
f1760 CLICK Canvas/StartScreen/StartButton
f1900 CLICK Canvas/GameScreen/CopScene/PullOverButton/Disc
f2140 CLICK Canvas/GameScreen/InvestigationScene/LetGoButton
f2450 QUIT
)";

std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}


class AppScreenFlow : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("patrolday-screenflow-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        std::ofstream(m_dir / "script.txt") << SCRIPT;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string GameArgs() const {
        return "--scene ScreenFlow --data-dir " + Quote((m_dir / "data").string()) + " --input-script " +
               Quote((m_dir / "script.txt").string()) + " --log-file " + Quote((m_dir / "log.txt").string());
    }
    fs::path m_dir;
};

} // namespace

TEST_F(AppScreenFlow, HeadlessTheScriptedDayRunsFromTheStartScreenToTheNextDaysMission) {
    std::string output;
    // Offscreen screenshots load the GL driver, whose own allocations outlive the run: under the leak
    // checker those are not ours to report.
    ASSERT_EQ(
        RunCommand(testing_common::GL_DRIVER_ENV + Quote(PATROLDAY_EXECUTABLE) + " --headless " + GameArgs(), output),
        0)
        << output;
    std::vector<std::string> states;
    for (const std::string& line : ReadLines(m_dir / "log.txt")) {
        EXPECT_EQ(line.find(" ERROR "), std::string::npos) << line;
        const size_t at = line.find("STATE: ");
        if (at != std::string::npos) {
            states.push_back(line.substr(at + 7));
        }
    }
    // Day 1: two pull-overs judged, the level completes; day 2: a plain round, then the operator's.
    EXPECT_EQ(states, (std::vector<std::string>{"INTRO", "COP_SCENE", "INVESTIGATION_SCENE", "FINED", "ROUND_COMPLETE",
                                                "COP_SCENE", "INVESTIGATION_SCENE", "ARRESTED", "LEVEL_COMPLETE",
                                                "ROUND_COMPLETE", "INTRO", "COP_SCENE", "INVESTIGATION_SCENE", "LET_GO",
                                                "ROUND_COMPLETE", "MISSION_INTRO", "COP_SCENE"}));
}

TEST_F(AppScreenFlow, HeadlessScreenshotsShowTheScreensAsDrawn) {
    const fs::path start = m_dir / "start.png";
    const fs::path tutorial = m_dir / "tutorial.png";
    const fs::path complete = m_dir / "complete.png";
    std::string output;
    const int rc =
        RunCommand(testing_common::GL_DRIVER_ENV + Quote(PATROLDAY_EXECUTABLE) + " --headless " + GameArgs() +
                       " --screenshot 30:" + Quote(start.string()) + " --screenshot 440:" + Quote(tutorial.string()) +
                       " --screenshot 1600:" + Quote(complete.string()),
                   output);
    if (rc != 0 && output.find("offscreen GL context") != std::string::npos) {
        GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    ASSERT_EQ(rc, 0) << output;

    const auto first = LoadPng(start);
    ASSERT_TRUE(first.has_value()) << output;
    const auto startButton = first->At(0.8f, 0.88f);
    EXPECT_GT(startButton[2], startButton[0] + 100) << "the start button is blue";
    EXPECT_GT(Brightness(first->At(0.12f, 0.62f)), 3 * 220) << "the day card is white";

    // The pull-over tutorial: its orange button lifted above the darkening, the spikes button beneath.
    const auto second = LoadPng(tutorial);
    ASSERT_TRUE(second.has_value()) << output;
    const auto pullOver = second->At(0.59f, 0.86f);
    const auto spikes = second->At(0.905f, 0.86f);
    EXPECT_GT(pullOver[0], pullOver[2] + 100) << "the pull-over button is orange";
    EXPECT_GT(Brightness(pullOver), Brightness(spikes) + 200) << "the spikes button sits under the darkening";
    EXPECT_GT(Brightness(second->At(0.2f, 0.66f)), 3 * 220) << "the hint bubble is white";

    const auto third = LoadPng(complete);
    ASSERT_TRUE(third.has_value()) << output;
    // The report has played in by now (confetti still falling over it, so bands rather than pixels).
    const auto green = [](const testing_common::Colour& c) { return c[1] > c[0] + 80 && c[1] > c[2] + 30; };
    EXPECT_GT(third->Share(0.375, 0.41, green), 0.02) << "the first summary line is a good (green) one";
    EXPECT_GT(third->Share(0.7, 0.76, green), 0.3) << "the next-day button, green, under the earnings";
}
