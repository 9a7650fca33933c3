// Runs the real executable on the shipped game with the scripted patrol of tests/app/data/pullover.txt
// (take the laser, sweep it onto the first car, track it, pull that car over). Headless with seed 7 the
// two minutes must reach the investigation; windowed under Xvfb the same script's screenshots must show
// the road with traffic, the scan and the laptop.

#include <gtest/gtest.h>

#include "tests/common/GameProcess.h"
#include "tests/common/Picture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>


namespace fs = std::filesystem;

namespace {

using testing_common::Colour;
using testing_common::LaptopScreen;
using testing_common::LoadPng;
using testing_common::Picture;
using testing_common::Quote;
using testing_common::Sky;
using testing_common::RunCommand;
using testing_common::ReadFile;

// Frame number of the first log line containing `text`; -1 when none.
long FrameOf(const std::string& log, const std::string& text) {
    const size_t at = log.find(text);
    if (at == std::string::npos) {
        return -1;
    }
    const size_t lineStart = log.rfind('\n', at);
    return std::strtol(log.c_str() + (lineStart == std::string::npos ? 0 : lineStart + 1), nullptr, 10);
}

bool Asphalt(const Colour& c) {
    return std::abs(c[0] - c[1]) < 12 && std::abs(c[1] - c[2]) < 16 && c[0] > 60 && c[0] < 120;
}
bool Grass(const Colour& c) {
    return c[1] > 150 && c[1] > c[0] + 30 && c[1] > c[2] + 60;
}
bool Beam(const Colour& c) {
    return c[0] > 200 && c[1] < 90 && c[2] < 90;
}

class AppPatrolRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("patrolday-patrol-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string GameArgs() const {
        const fs::path script = fs::path(PATROLDAY_TEST_SOURCE_DIR) / "tests" / "app" / "data" / "pullover.txt";
        return "--seed 7 --data-dir " + Quote((m_dir / "data").string()) + " --input-script " + Quote(script.string()) +
               " --log-file " + Quote((m_dir / "log.txt").string()) + " --log-level debug";
    }

    fs::path m_dir;
};

} // namespace

TEST_F(AppPatrolRun, HeadlessTwoMinutesSweepAndPullOverReachTheInvestigation) {
    std::string output;
    ASSERT_EQ(RunCommand(Quote(PATROLDAY_EXECUTABLE) + " --headless --seconds 120 " + GameArgs(), output), 0) << output;
    const std::string log = ReadFile(m_dir / "log.txt");
    const long intro = FrameOf(log, "STATE: INTRO");
    const long cop = FrameOf(log, "STATE: COP_SCENE");
    const long pullOver = FrameOf(log, "Dist: ");
    const long investigation = FrameOf(log, "STATE: INVESTIGATION_SCENE");
    ASSERT_GE(intro, 0) << log;
    ASSERT_GT(cop, intro) << log;
    ASSERT_GT(pullOver, cop) << "the pull-over button started the manoeuvre\n" << log;
    ASSERT_GT(investigation, pullOver) << log;
    EXPECT_EQ(log.find("STATE: ROUND_FAILED"), std::string::npos) << "the car was stopped, not lost\n" << log;
    EXPECT_EQ(log.find("Hit other car"), std::string::npos) << log;
    EXPECT_EQ(log.find(" WARN "), std::string::npos) << log;
    EXPECT_EQ(log.find(" ERROR "), std::string::npos) << log;
}

TEST_F(AppPatrolRun, WindowedUnderXvfbTheRoadTheScanAndTheLaptopLookLikeTheGame) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    }
    // The window runs on real time and the script on seconds, so the frame rate (which a busy machine
    // lowers) decides which frame shows what: shots are taken every few frames and judged by phase.
    // The start screen is up for the first 0.65 s, the pull-over comes at 4.3 s, the laptop at about 9 s.
    constexpr int SHOT_EVERY = 15;
    constexpr int LAST_SHOT = 655; // the last shot within the 660 frames of 11 s
    std::string shots;
    for (int frame = 10; frame <= LAST_SHOT; frame += SHOT_EVERY) {
        shots +=
            " --screenshot " + std::to_string(frame) + ":" + Quote((m_dir / (std::to_string(frame) + ".png")).string());
    }
    std::string output;
    const int rc = RunCommand(testing_common::XVFB_RUN + Quote(PATROLDAY_EXECUTABLE) +
                                  " --fixed-dt 0.0166667 --seconds 11 " + GameArgs() + shots,
                              output);
    ASSERT_EQ(rc, 0) << output;
    const std::string log = ReadFile(m_dir / "log.txt");
    ASSERT_NE(log.find("STATE: INVESTIGATION_SCENE"), std::string::npos) << log;

    std::vector<Picture> pictures;
    for (int frame = 10; frame <= LAST_SHOT; frame += SHOT_EVERY) {
        if (auto picture = LoadPng(m_dir / (std::to_string(frame) + ".png"))) {
            pictures.push_back(std::move(*picture));
        }
    }
    ASSERT_GE(pictures.size(), 3u);
    const Picture& road = pictures.front(); // the road behind the start screen
    EXPECT_GT(road.Share(0.12, 0.22, Sky), 0.6) << "sky above";
    EXPECT_GT(road.Share(0.3, 0.45, Asphalt), 0.15) << "the road";
    EXPECT_GT(road.Share(0.25, 0.45, Grass), 0.2) << "roadside grass";
    EXPECT_EQ(road.Share(0.45, 0.7, Beam), 0.0) << "no beam before the scan button";
    EXPECT_LT(road.Share(0.38, 0.56, LaptopScreen), 0.05);

    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const Picture& p) {
        return p.Share(0.45, 0.7, Beam) > 0.001;
    })) << "the red beam crosses the road while the car is scanned";
    EXPECT_GT(pictures.back().Share(0.38, 0.56, LaptopScreen), 0.2) << "the laptop in view at the end";
}
