// Plays the ghost race showcase with the real executable, twice, by script. The first run races the
// shipped pace-setter, cruises two laps and must leave two ghost files of the exact format in the data
// folder, numbered after the shipped one; the second starts slowly behind the ghosts of all three laps,
// then boosts past them: its log shows the fastest lap racing first, a ghost leading the ranking and
// the car taking the lead. Windowed under Xvfb, the screenshots of the
// second run show the track, the joystick at the press point, a ghost on the road and the ranking
// reordered.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ghosts/GhostFile.h"
#include "tests/common/GameProcess.h"
#include "tests/common/Picture.h"

namespace fs = std::filesystem;

namespace {

using testing_common::Colour;
using testing_common::LoadPng;
using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::RunCommand;

// No input: the car cruises two laps and a bit (the countdown takes 3 s).
constexpr const char* CRUISE = "f1260 QUIT\n";
// Press in the middle, pull back to brake while the ghosts pull away, then push up to boost past them.
constexpr const char* CHASE = R"(3.3 DOWN 270 480
3.4 MOVE 270 420
3.5 MOVE 270 380
5.5 MOVE 270 480
5.7 MOVE 270 600
6.0 MOVE 275 640
f900 QUIT
)";

class AppGhostRace : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("patrolday-ghostrace-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
        std::ofstream(m_dir / "cruise.txt") << CRUISE;
        std::ofstream(m_dir / "chase.txt") << CHASE;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // One run of the scene; `prefix` goes before the executable (xvfb-run), `extra` after the options.
    std::string Run(const std::string& script, const std::string& log, const std::string& prefix = "",
                    const std::string& extra = " --headless") {
        std::string output;
        const int rc =
            RunCommand(prefix + Quote(PATROLDAY_EXECUTABLE) + extra + " --scene GhostRaceShowcase --data-dir " +
                           Quote((m_dir / "data").string()) + " --input-script " + Quote((m_dir / script).string()) +
                           " --log-file " + Quote((m_dir / log).string()),
                       output);
        EXPECT_EQ(rc, 0) << output;
        return ReadFile(m_dir / log);
    }
    std::vector<std::string> Lines(const std::string& log, const std::string& part) {
        std::vector<std::string> lines;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (line.find(part) != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    fs::path m_dir;
};

TEST_F(AppGhostRace, TwoRecordedLapsRaceTheNextRunAndTheRankingReordersAsTheCarPasses) {
    const std::string first = Run("cruise.txt", "run1.txt");
    // The shipped pace-setter is the only rival of a first run.
    const auto shipped = Lines(first, "Ghost ");
    ASSERT_EQ(shipped.size(), 1u) << first;
    EXPECT_NE(shipped[0].find("races a lap of 0:10.00"), std::string::npos) << shipped[0];
    ASSERT_EQ(Lines(first, "Lap 1 in").size(), 1u) << first;
    ASSERT_EQ(Lines(first, "Lap 2 in").size(), 1u) << first;
    EXPECT_TRUE(Lines(first, " ERROR ").empty()) << first;
    // Two ghost files in the data folder, after the shipped ghost 0, each exactly the header and 32
    // bytes a frame; nothing is written among the shipped ones.
    EXPECT_FALSE(fs::exists(m_dir / "data" / "GhostData" / "Track_l1_g0"));
    for (const char* name : {"Track_l1_g1", "Track_l1_g2"}) {
        const fs::path file = m_dir / "data" / "GhostData" / name;
        ASSERT_TRUE(fs::exists(file)) << name;
        const std::string bytes = ReadFile(file);
        ZBGameplay::GhostData lap;
        std::string error;
        ASSERT_TRUE(ZBGameplay::GhostFile::Decode(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), lap, error))
            << name << ": " << error;
        EXPECT_EQ(bytes.size(), 20u + 32u * lap.m_frames.size());
        EXPECT_EQ(lap.m_frameRate, 30.0f);
        // About 30 samples a second of the lap.
        EXPECT_NEAR(static_cast<float>(lap.m_frames.size()), lap.m_recordingTime * 30.0f, 2.0f) << name;
    }
    EXPECT_FALSE(fs::exists(m_dir / "data" / "GhostData" / "Track_l1_g3"));

    const std::string second = Run("chase.txt", "run2.txt");
    EXPECT_TRUE(Lines(second, " ERROR ").empty()) << second;
    // The faster second lap races first, under a name of the AI list.
    const std::regex lapTime("Lap 2 in (\\d:\\d\\d\\.\\d\\d)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(first, m, lapTime));
    const auto ghosts = Lines(second, "Ghost ");
    ASSERT_EQ(ghosts.size(), 3u) << second;
    EXPECT_NE(ghosts[0].find("races a lap of " + m[1].str()), std::string::npos) << ghosts[0];
    // A ghost leads while the car brakes; later the car leads.
    const auto rankings = Lines(second, "Ranking: ");
    size_t ghostLead = rankings.size();
    for (size_t i = 0; i < rankings.size(); ++i) {
        if (rankings[i].find("Ranking: You") == std::string::npos) {
            ghostLead = i;
            break;
        }
    }
    ASSERT_LT(ghostLead, rankings.size()) << second;
    bool carLeadsAfter = false;
    for (size_t i = ghostLead; i < rankings.size(); ++i) {
        carLeadsAfter = carLeadsAfter || rankings[i].find("Ranking: You") != std::string::npos;
    }
    EXPECT_TRUE(carLeadsAfter) << second;
    EXPECT_FALSE(Lines(second, "Overtake: now P1").empty()) << second;
    // The third lap of the day is saved as the next ghost.
    EXPECT_TRUE(fs::exists(m_dir / "data" / "GhostData" / "Track_l1_g3"));
}

// Share of the pixels in the box (fractions of the size, from the top-left) that `match`.
double BoxShare(const testing_common::Picture& p, double left, double top, double right, double bottom,
                bool (*match)(const Colour&)) {
    size_t hits = 0;
    size_t total = 0;
    for (int y = static_cast<int>(top * p.height); y < static_cast<int>(bottom * p.height); ++y) {
        for (int x = static_cast<int>(left * p.width); x < static_cast<int>(right * p.width); ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
            hits += match({p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]}) ? 1 : 0;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(hits) / static_cast<double>(total) : 0.0;
}

bool Asphalt(const Colour& c) {
    return c[0] < 110 && c[1] < 110 && c[2] < 125 && std::abs(c[0] - c[1]) < 20 && c[2] >= c[0];
}
// The ghosts' see-through pale blue, over the road or the grass.
bool GhostBlue(const Colour& c) {
    return c[2] > c[0] + 40 && c[2] > c[1] + 12 && c[2] >= 140 && c[2] <= 240 && c[0] < 180;
}
bool NearWhite(const Colour& c) {
    return c[0] > 235 && c[1] > 235 && c[2] > 235;
}
// The local player's warm row against the others' white ones.
bool PlayerRow(const Colour& c) {
    return c[0] > 230 && c[2] < c[0] - 50;
}

TEST_F(AppGhostRace, WindowedUnderXvfbTheScreenshotsShowTrackJoystickGhostAndRanking) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    }
    const std::string xvfb = testing_common::XVFB_RUN;
    const std::string window = " --fixed-dt 0.0166667 --window 540x960";
    const fs::path alone = m_dir / "alone.png";
    const fs::path ahead = m_dir / "ahead.png";
    const fs::path passed = m_dir / "passed.png";
    Run("cruise.txt", "run1.txt", xvfb, window + " --screenshot 320:" + Quote(alone.string()));
    Run("chase.txt", "run2.txt", xvfb,
        window + " --screenshot 320:" + Quote(ahead.string()) + " --screenshot 600:" + Quote(passed.string()));
    const auto first = LoadPng(alone);
    const auto behind = LoadPng(ahead);
    const auto front = LoadPng(passed);
    ASSERT_TRUE(first && behind && front);
    ASSERT_EQ(behind->width, 540);
    ASSERT_EQ(behind->height, 960);
    for (const auto* p : {&*first, &*behind, &*front}) {
        EXPECT_GT(p->DistinctColours(), 200u);
        // The track: a good share of the playfield is asphalt.
        EXPECT_GT(BoxShare(*p, 0.0, 0.2, 1.0, 0.86, Asphalt), 0.12);
    }
    // Ghosts are on the road in the second run, and more of them than the first run's one pace-setter;
    // the infield, where none drives, has none of their colour.
    EXPECT_GT(BoxShare(*behind, 0.0, 0.2, 1.0, 0.86, GhostBlue), 0.002);
    EXPECT_GT(BoxShare(*behind, 0.0, 0.2, 1.0, 0.86, GhostBlue), BoxShare(*first, 0.0, 0.2, 1.0, 0.86, GhostBlue));
    EXPECT_LT(BoxShare(*behind, 0.36, 0.3, 0.64, 0.4, GhostBlue), 0.0005);
    // The joystick at the press point (the middle of the screen): its white knob and rim, absent when
    // nobody touches the screen.
    EXPECT_GT(BoxShare(*behind, 0.35, 0.42, 0.65, 0.58, NearWhite), 0.08);
    EXPECT_LT(BoxShare(*first, 0.35, 0.42, 0.65, 0.58, NearWhite), 0.02);
    // The ranking: the warm row of the local player is below the ghosts while they lead (in the extra row
    // when below the top three), first once passed.
    EXPECT_LT(BoxShare(*behind, 0.6, 0.056, 0.88, 0.072, PlayerRow), 0.2);
    EXPECT_GT(BoxShare(*behind, 0.6, 0.093, 0.88, 0.108, PlayerRow) +
                  BoxShare(*behind, 0.6, 0.129, 0.88, 0.145, PlayerRow) +
                  BoxShare(*behind, 0.6, 0.171, 0.88, 0.187, PlayerRow),
              0.6);
    EXPECT_GT(BoxShare(*front, 0.6, 0.056, 0.88, 0.072, PlayerRow), 0.8);
}

} // namespace
