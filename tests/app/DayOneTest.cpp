// Runs the real executable on the shipped game with the scripted day of tests/app/data/dayone.txt: day
// one's two rounds (the scanner and pull-over lessons, a right and a wrong fine), the level-complete
// screen and its continue button, and day two's start screen. Headless, the run is read back from its
// log (screens, game states, tutorial hints, summary lines) and from its save file; windowed under Xvfb
// the same script's screenshots must each show their moment (docs/screens holds the set).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/common/GameLog.h"
#include "tests/common/GameProcess.h"
#include "tests/common/Picture.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testing_common::Brightness;
using testing_common::Colour;
using testing_common::FrameOf;
using testing_common::LaptopScreen;
using testing_common::LoadPng;
using testing_common::LogLine;
using testing_common::Messages;
using testing_common::ParseLog;
using testing_common::Picture;
using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::ReadSaveBucket;
using testing_common::RunCommand;
using testing_common::Sky;

bool White(const Colour& c) {
    return Brightness(c) > 3 * 235;
}
bool Blue(const Colour& c) { // the house blue of the start and scan buttons
    return c[2] > 220 && c[2] > c[0] + 150;
}
bool Green(const Colour& c) { // the good green of the let-go button, the badge and good lines
    return c[1] > 170 && c[1] > c[0] + 100 && c[1] > c[2] + 50;
}
bool Orange(const Colour& c) {
    return c[0] > 220 && c[1] > 110 && c[1] < 180 && c[2] < 60;
}
bool Red(const Colour& c) { // the beam, the bad-speed ring, the arrest button, bad lines
    return c[0] > 200 && c[1] < 90 && c[2] < 90;
}
bool Pale(const Colour& c) { // a verdict button faded after the verdict
    return Brightness(c) > 3 * 190 && !White(c);
}
bool EmojiYellow(const Colour& c) {
    return c[0] > 200 && c[1] > 140 && c[2] < 90;
}

// One moment of the day: the frame shot and what must be seen there.
struct Moment {
    const char* file;
    int frame;
    std::function<void(const Picture&)> check;
};

// The frames are those of scripts/screenshots (which writes docs/screens from the same script); the
// windowed run with --fixed-dt steps like the headless one, so each lands in the middle of its moment.
const std::vector<Moment>& Moments() {
    static const std::vector<Moment> moments = {
        {"01-start.png", 20,
         [](const Picture& p) {
             EXPECT_TRUE(Blue(p.At(0.5, 0.89))) << "the start button";
             EXPECT_TRUE(White(p.At(0.1, 0.52))) << "the day card";
             EXPECT_GT(p.Share(0.12, 0.22, Sky), 0.6) << "the road under a clear sky behind it";
         }},
        {"02-scan.png", 150,
         [](const Picture& p) {
             // The scan lesson: the game slows while the beam stays on the first car and its ring fills.
             EXPECT_GT(p.Share(0.36, 0.46, Red), 0.01) << "the beam on the speeder";
             EXPECT_GT(p.Share(0.28, 0.36, EmojiYellow), 0.01) << "the \"SCAN ME\" tag above its ring";
             EXPECT_GT(p.Share(0.12, 0.22, Sky), 0.6) << "no tutorial darkening";
             EXPECT_TRUE(Blue(p.At(0.11, 0.87))) << "the scan button";
             EXPECT_FALSE(Orange(p.At(0.426, 0.854))) << "the pull-over button waits for the lock";
         }},
        {"03-pull-over.png", 330,
         [](const Picture& p) {
             // The speeder turns into the bay with the patrol car behind it, both in the shot; with no
             // room above the car under the HUD the bubble sits below it.
             EXPECT_GT(p.Share(0.55, 0.7, EmojiYellow), 0.01) << "the driver's emoji";
             EXPECT_TRUE(White(p.At(0.6, 0.6))) << "the driver's speech bubble";
             EXPECT_GT(p.Share(0.45, 0.55, Orange), 0.01) << "the speeder's orange car pulling over";
             EXPECT_GT(p.Share(0.78, 0.95, White), 0.08) << "the patrol car in the shot";
             EXPECT_FALSE(Blue(p.At(0.11, 0.87))) << "the tool buttons are put away";
         }},
        {"04-laptop.png", 540,
         [](const Picture& p) {
             EXPECT_GT(p.Share(0.38, 0.56, LaptopScreen), 0.2) << "the laptop in view";
             EXPECT_GT(p.Share(0.38, 0.56, Orange), 0.005) << "the record's amber badge";
             EXPECT_TRUE(Green(p.At(0.065, 0.943))) << "let go";
             EXPECT_TRUE(Orange(p.At(0.38, 0.943))) << "fine";
             EXPECT_TRUE(Red(p.At(0.694, 0.943))) << "arrest";
         }},
        {"05-verdict.png", 600,
         [](const Picture& p) {
             EXPECT_TRUE(White(p.At(0.2, 0.5))) << "the feedback card over the laptop";
             EXPECT_TRUE(Green(p.At(0.454, 0.344))) << "the right-call tick";
             EXPECT_TRUE(Pale(p.At(0.065, 0.943))) << "the verdict buttons faded";
             EXPECT_TRUE(Pale(p.At(0.38, 0.943)));
         }},
        {"06-tutorial-hint.png", 60,
         [](const Picture& p) {
             EXPECT_LT(p.Share(0.12, 0.22, Sky), 0.05) << "the darkening over the game";
             EXPECT_TRUE(Blue(p.At(0.11, 0.865))) << "the scan button lifted above it";
             EXPECT_FALSE(Orange(p.At(0.426, 0.854))) << "the pull-over button beneath it";
             EXPECT_TRUE(White(p.At(0.2, 0.655))) << "the hint bubble";
         }},
        {"07-level-complete.png", 1560,
         [](const Picture& p) {
             EXPECT_TRUE(White(p.At(0.1, 0.55))) << "the summary card";
             EXPECT_TRUE(Green(p.At(0.13, 0.39))) << "the good line's tick";
             EXPECT_TRUE(Red(p.At(0.13, 0.46))) << "the bad line's cross";
             EXPECT_TRUE(Green(p.At(0.3, 0.72))) << "the next-day button";
         }},
        {"08-pull-over-lesson.png", 225,
         [](const Picture& p) {
             // The speed has locked; the lesson holds the game until the player pulls the car over.
             EXPECT_LT(p.Share(0.12, 0.22, Sky), 0.05) << "the darkening over the game";
             EXPECT_TRUE(Orange(p.At(0.426, 0.854))) << "the pull-over button lifted above it";
             EXPECT_FALSE(Blue(p.At(0.11, 0.87))) << "the scan button beneath it";
             EXPECT_TRUE(White(p.At(0.5, 0.655))) << "the hint bubble";
         }},
        {"09-wrong-call.png", 1330,
         [](const Picture& p) {
             EXPECT_TRUE(White(p.At(0.2, 0.5))) << "the feedback card over the laptop";
             EXPECT_TRUE(Red(p.At(0.5, 0.34))) << "the wrong-call cross";
             EXPECT_GT(p.Share(0.5, 0.56, Red), 0.01) << "the title and the penalty in red";
             EXPECT_TRUE(Pale(p.At(0.38, 0.943))) << "the verdict buttons faded";
         }},
    };
    return moments;
}

class AppDayOne : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("patrolday-dayone-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string GameArgs() const {
        const fs::path script = fs::path(PATROLDAY_TEST_SOURCE_DIR) / "tests" / "app" / "data" / "dayone.txt";
        return "--seed 7 --log-level debug --data-dir " + Quote((m_dir / "data").string()) + " --input-script " +
               Quote(script.string()) + " --log-file " + Quote((m_dir / "log.txt").string());
    }

    fs::path m_dir;
};

} // namespace

TEST_F(AppDayOne, HeadlessDayOneRunsFromTheStartScreenThroughBothRoundsIntoDayTwo) {
    std::string output;
    ASSERT_EQ(RunCommand(Quote(PATROLDAY_EXECUTABLE) + " --headless " + GameArgs(), output), 0) << output;
    const std::string text = ReadFile(m_dir / "log.txt");
    const std::vector<LogLine> log = ParseLog(text);
    for (const LogLine& line : log) {
        EXPECT_TRUE(line.level == "INFO" || line.level == "DEBUG") << line.frame << " " << line.message;
    }

    // The pages and the game states in the order they came: the start screen (pushed at start-up,
    // replaced once the road has loaded), the game screen from the start button through both rounds,
    // the level-complete screen when the second verdict fills the bar, day two's start screen.
    EXPECT_EQ(Messages(log, {"Screen: ", "STATE: "}),
              (std::vector<std::string>{
                  "Screen: START_SCREEN", "STATE: INTRO", "Screen: START_SCREEN", "Screen: GAME_SCREEN",
                  "STATE: COP_SCENE", "STATE: INVESTIGATION_SCENE", "STATE: FINED", "STATE: ROUND_COMPLETE",
                  "STATE: COP_SCENE", "STATE: INVESTIGATION_SCENE", "STATE: FINED", "Screen: LEVEL_COMPLETE",
                  "STATE: LEVEL_COMPLETE", "STATE: ROUND_COMPLETE", "STATE: INTRO", "Screen: START_SCREEN"}))
        << text;

    // The lessons of round 1, each once: the scan button, the laser (down at the first touch of the
    // road), the marker on the first car, the pull-over; the first car's scan takes the last ones down.
    EXPECT_EQ(Messages(log, {"Tutorial "}),
              (std::vector<std::string>{"Tutorial hint: SCAN_BUTTON", "Tutorial hints down", "Tutorial hint: SCAN",
                                        "Tutorial hints down", "Tutorial hint: SCAN_TARGET", "Tutorial hint: PULL_OVER",
                                        "Tutorial hints down"}))
        << text;
    const long pullOverHint = FrameOf(log, "Tutorial hint: PULL_OVER");
    const long firstInvestigation = FrameOf(log, "STATE: INVESTIGATION_SCENE");
    EXPECT_LT(FrameOf(log, "Screen: GAME_SCREEN"), FrameOf(log, "Tutorial hint: SCAN_BUTTON"));
    EXPECT_GT(firstInvestigation, pullOverHint) << "all lessons belong to the first round";

    // The summary as the level-complete screen shows it: the speeder's fine is a good line, the
    // farmer's a bad one, and the day's money is what both paid.
    EXPECT_EQ(Messages(log, {"Summary "}), (std::vector<std::string>{"Summary good: Orange hatchback (fined)/$25",
                                                                     "Summary bad: Green pickup (fined)/$-10",
                                                                     "Summary earned: +$15", "Summary stars: 2"}))
        << text;

    EXPECT_EQ(Messages(log, {"Start screen: "}).back(), "Start screen: Day: 2") << text;
    EXPECT_EQ(Messages(log, {"Start screen: "}).front(), "Start screen: Day: 1") << text;
    EXPECT_EQ(text.find("Hit other car"), std::string::npos) << text;

    // Quitting on day two's start screen saved the next level number.
    const auto gameplay = ReadSaveBucket(m_dir / "data" / "prefs.sqlite3", "BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_TRUE(gameplay.has_value()) << output;
    EXPECT_EQ(gameplay->value("progress_manager_level", nlohmann::json()), 1);
    EXPECT_EQ(gameplay->value("progress_manager_stage", nlohmann::json()), 0);
}

TEST_F(AppDayOne, WindowedUnderXvfbEachScreenshotShowsItsMoment) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    }
    std::string shots;
    int lastFrame = 0;
    for (const Moment& moment : Moments()) {
        shots += " --screenshot " + std::to_string(moment.frame) + ":" + Quote((m_dir / moment.file).string());
        lastFrame = std::max(lastFrame, moment.frame);
    }
    // The GL driver's own allocations outlive the run: under the leak checker they are not ours.
    std::string output;
    const int rc =
        RunCommand(testing_common::XVFB_RUN + Quote(PATROLDAY_EXECUTABLE) + " --fixed-dt 0.0166667 --frames " +
                       std::to_string(lastFrame + 10) + " " + GameArgs() + shots,
                   output);
    ASSERT_EQ(rc, 0) << output;
    const std::string log = ReadFile(m_dir / "log.txt");
    ASSERT_NE(log.find("Screen: LEVEL_COMPLETE"), std::string::npos) << log;

    for (const Moment& moment : Moments()) {
        SCOPED_TRACE(moment.file);
        const auto picture = LoadPng(m_dir / moment.file);
        ASSERT_TRUE(picture.has_value()) << output;
        EXPECT_EQ(picture->width, 540);
        EXPECT_EQ(picture->height, 960);
        EXPECT_GT(picture->CoarseColours(), 40u) << "a real picture, not a blank frame";
        moment.check(*picture);
    }
}
