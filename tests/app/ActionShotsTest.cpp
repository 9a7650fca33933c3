// Windowed runs under Xvfb of the three action moments of docs/screens: the strip bursting a car's tyres
// (day three's lesson, played by the bot), a getaway car with police cars behind it (day four's chase,
// the bot again) and the patrol car hitting the farmer's pickup with sparks (tests/app/data/crash.txt).
// A run on a later day starts there from a saved level written before boot, so no earlier day is
// played. Each moment's effect is looked for in a box of its picture, and the same box of a frame of
// the same run just before the moment must not show it: the checks answer for the effect, not the road.
// The frames are those of scripts/action-screenshots; change both together.

#include <gtest/gtest.h>

#include "tests/common/GameProcess.h"
#include "tests/common/Picture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

using testing_common::Brightness;
using testing_common::Colour;
using testing_common::LoadPng;
using testing_common::Picture;
using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::RunCommand;

// A box of the picture in fractions of its size from the top-left.
struct Box {
    double left, top, right, bottom;
};

// Share of the pixels of `box` that `match`.
double BoxShare(const Picture& p, const Box& box, const std::function<bool(const Colour&)>& match) {
    const int x0 = static_cast<int>(box.left * p.width);
    const int x1 = static_cast<int>(box.right * p.width);
    const int y0 = static_cast<int>(box.top * p.height);
    const int y1 = static_cast<int>(box.bottom * p.height);
    int hits = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            hits += match(p.At((x + 0.5) / p.width, (y + 0.5) / p.height)) ? 1 : 0;
        }
    }
    const int all = std::max(1, (x1 - x0) * (y1 - y0));
    return static_cast<double>(hits) / all;
}

bool Dust(const Colour& c) { // the burst's pale grey puff, lighter than the tarmac and the strip
    return Brightness(c) > 3 * 175 && Brightness(c) < 3 * 250 && std::abs(c[0] - c[1]) < 18 &&
           std::abs(c[1] - c[2]) < 22;
}
bool Spark(const Colour& c) { // the yellow-white streaks and the flash of the impact
    return c[0] > 225 && c[1] > 170 && c[2] < c[1] - 30;
}
bool LightBar(const Colour& c) { // the red or the blue of a police car's light bar
    const bool blue = c[2] > 170 && c[2] > c[0] + 110 && c[2] > c[1] + 60;
    const bool red = c[0] > 190 && c[1] < 80 && c[2] < 90;
    return blue || red;
}
bool Black(const Colour& c) { // the getaway car's paint
    return Brightness(c) < 3 * 55;
}

// What a moment must show in one box: the share of `match` at least `atLeast`; the frame before the
// moment shows under a third of it.
struct Look {
    const char* what;
    Box box;
    std::function<bool(const Colour&)> match;
    double atLeast;
};

struct Moment {
    const char* file;
    int frame;
    int before; // a frame of the same run before the effect
    std::vector<Look> looks;
};

struct ActionRun {
    const char* name;
    int savedLevel; // the level index the run starts on; -1 for a fresh game
    std::string player;
    std::vector<Moment> moments;
};

// A seed of 7 and a fixed step of exactly 1/60 play the windowed bot frame for frame like a headless
// one, so each frame lands on its moment on any machine.
const std::vector<ActionRun>& Runs() {
    static const std::vector<ActionRun> runs = {
        {"spikes",
         2,
         "--autoplay --days 1",
         {{"10-spike-burst.png",
           180,
           150,
           {{"the burst's dust cloud by the strip", {0.6, 0.6, 0.95, 0.72}, Dust, 0.05}}}}},
        {"chase",
         3,
         "--autoplay --days 1",
         {{"11-chase.png",
           1668,
           1590,
           {{"the getaway car in the lane", {0.4, 0.54, 0.7, 0.66}, Black, 0.05},
            {"a police car's lights behind it", {0.02, 0.34, 0.16, 0.37}, LightBar, 0.002}}}}},
        {"crash",
         -1,
         "--input-script " + Quote((fs::path(PATROLDAY_TEST_SOURCE_DIR) / "tests/app/data/crash.txt").string()),
         {{"12-crash.png", 1127, 1110, {{"sparks where the cars met", {0.42, 0.45, 0.56, 0.52}, Spark, 0.003}}}}},
    };
    return runs;
}

// The plain-JSON gameplay bucket the store reads at boot, holding the level to start on, written with
// SQLite itself into the prefs file of a fresh data folder.
void WriteSavedLevel(const fs::path& prefsFile, int level) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(prefsFile.c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
                            "('int','float','string')), value NOT NULL); INSERT INTO prefs VALUES "
                            "('BUCKET_GAMEPLAYSUBMODULE', 'string', '{\"progress_manager_level\": " +
                            std::to_string(level) + "}')";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class AppActionShots : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("patrolday-actionshots-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

} // namespace

TEST_F(AppActionShots, WindowedUnderXvfbTheBurstTheChaseAndTheCrashEachShowTheirEffect) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    }
    for (const ActionRun& run : Runs()) {
        SCOPED_TRACE(run.name);
        const fs::path dir = m_dir / run.name;
        fs::create_directories(dir / "data");
        if (run.savedLevel >= 0) {
            WriteSavedLevel(dir / "data" / "prefs.sqlite3", run.savedLevel);
        }
        std::string shots;
        int lastFrame = 0;
        for (const Moment& moment : run.moments) {
            shots += " --screenshot " + std::to_string(moment.frame) + ":" + Quote((dir / moment.file).string());
            shots += " --screenshot " + std::to_string(moment.before) + ":" +
                     Quote((dir / ("before-" + std::string(moment.file))).string());
            lastFrame = std::max(lastFrame, moment.frame);
        }
        // The run ends just past its last moment; the log says it started on the right day.
        std::string output;
        const int rc = RunCommand(testing_common::XVFB_RUN + Quote(PATROLDAY_EXECUTABLE) + " " + run.player +
                                      " --seed 7 --fixed-dt 1/60 --log-level debug --frames " +
                                      std::to_string(lastFrame + 2) + " --data-dir " + Quote((dir / "data").string()) +
                                      " --log-file " + Quote((dir / "log.txt").string()) + shots,
                                  output);
        ASSERT_EQ(rc, 0) << output;
        const std::string log = ReadFile(dir / "log.txt");
        EXPECT_NE(log.find("Start screen: Day: " + std::to_string(std::max(run.savedLevel, 0) + 1)), std::string::npos)
            << log;

        for (const Moment& moment : run.moments) {
            SCOPED_TRACE(moment.file);
            const auto picture = LoadPng(dir / moment.file);
            const auto before = LoadPng(dir / ("before-" + std::string(moment.file)));
            ASSERT_TRUE(picture.has_value()) << output;
            ASSERT_TRUE(before.has_value()) << output;
            EXPECT_EQ(picture->width, 540);
            EXPECT_EQ(picture->height, 960);
            EXPECT_GT(picture->CoarseColours(), 40u) << "a real picture, not a blank frame";
            for (const Look& look : moment.looks) {
                const double now = BoxShare(*picture, look.box, look.match);
                const double then = BoxShare(*before, look.box, look.match);
                EXPECT_GE(now, look.atLeast) << look.what;
                EXPECT_LT(then, look.atLeast / 3) << look.what << ", before the moment";
            }
        }
    }
}
