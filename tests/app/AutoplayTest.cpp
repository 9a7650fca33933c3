// Runs the real executable with the autoplay bot: it plays whole days through the screens, prints a
// line per round and per day, and quits through the save path with the next day stored.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/common/GameLog.h"
#include "tests/common/GameProcess.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testing_common::Quote;

// RunBot fills this by position from the regex groups, so the field order must stay the order of
// the values in the printed line.
struct RoundLine {
    int day = 0;
    int round = 0;
    std::string car;
    std::string action;
    std::string outcome;
    bool good = false;
    // Signed: the line always carries a plus or minus, and std::stoi accepts both, so "+50"
    // becomes 50.
    int money = 0;
    double progress = 0.0;
};
struct DayLine {
    int day = 0;
    int earned = 0;
    int good = 0;
    int bad = 0;
};
// What one run of the game left behind: its exit code, its raw output, the lines parsed from it,
// and the data directory for tests that look into the save.
struct BotRun {
    int exitCode = -1;
    std::string output;
    std::vector<RoundLine> rounds;
    std::vector<DayLine> days;
    std::vector<std::string> strayDayLines; // "day ..." lines in neither form
    fs::path dataDir;
};

BotRun RunBot(const std::string& name, const std::string& args, const std::string& launcher = "") {
    // The name must differ between runs of one process, because the directory is wiped first. It
    // is not deleted afterwards, since callers still read the save in it.
    BotRun run;
    const fs::path dir = fs::temp_directory_path() / ("patrolday-autoplay-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    run.dataDir = dir / "data";
    // Quiet unless the test asks for its own log level.
    const std::string level = args.find("--log-level") == std::string::npos ? " --log-level warning " : " ";
    // The launcher goes in front of the executable, so a wrapper command can start the game. The
    // level text brings its own spaces on both sides, which keeps it apart from its neighbours.
    run.exitCode = testing_common::RunCommand(launcher + Quote(PATROLDAY_EXECUTABLE) + " --autoplay" + level + args +
                                                  " --data-dir " + Quote(run.dataDir.string()),
                                              run.output);
    // The whole line must match. For "day 1 round 2: Some Car pulled over -> FINED GOOD $+50
    // progress 1.00" the groups give day 1, round 2, the car, the action, the outcome, good as
    // true, 50 and 1.0. The fixed list of actions marks where a car name with spaces ends.
    static const std::regex ROUND(
        R"(^day (\d+) round (\d+): (.+) (pulled over|spiked|crashed|escaped|missed|got away) -> ([A-Z_]+) (GOOD|BAD) \$([+-]\d+) progress (\d\.\d\d)$)");
    // Unlike a round's money, the day's total has a minus when negative but no plus.
    static const std::regex DAY(R"(^day (\d+) complete: \$(-?\d+) earned, (\d+) good, (\d+) bad$)");
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, ROUND)) {
            run.rounds.push_back(
                {std::stoi(m[1]), std::stoi(m[2]), m[3], m[4], m[5], m[6] == "GOOD", std::stoi(m[7]), std::stod(m[8])});
        } else if (std::regex_match(line, m, DAY)) {
            run.days.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])});
        } else if (line.rfind("day ", 0) == 0) {
            // Catches lines that start like a report but fit neither pattern, so a change in the
            // printed format shows up instead of quietly dropping rounds.
            run.strayDayLines.push_back(line);
        }
    }
    return run;
}

// Adds up the day lines, not the round lines; a run without a completed day gives 0.
int Earned(const BotRun& run) {
    int total = 0;
    for (const DayLine& d : run.days) {
        total += d.earned;
    }
    return total;
}

TEST(AppAutoplay, FourDaysArePlayedThroughTheScreensAndTheFifthIsStored) {
    // Day 1 and 3 are the tutorials (scanner and pull-over, then the strip), day 4 has the first chase.
    const BotRun run = RunBot("good", "--headless --days 4 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(run.strayDayLines.empty()) << run.strayDayLines.front();
    // Stops the test here because the loop below indexes the days from 0 to 3.
    ASSERT_EQ(run.days.size(), 4u) << run.output;

    // Groups the rounds by day while keeping the order in which they were printed, which the
    // numbering check relies on.
    std::map<int, std::vector<RoundLine>> byDay;
    for (const RoundLine& r : run.rounds) {
        byDay[r.day].push_back(r);
    }
    for (int day = 1; day <= 4; ++day) {
        const DayLine& summary = run.days[static_cast<size_t>(day - 1)];
        EXPECT_EQ(summary.day, day);
        const std::vector<RoundLine>& rounds = byDay[day];
        ASSERT_FALSE(rounds.empty()) << "day " << day;
        int money = 0;
        int good = 0;
        for (size_t i = 0; i < rounds.size(); ++i) {
            EXPECT_EQ(rounds[i].round, static_cast<int>(i) + 1) << "day " << day << ": rounds are numbered in order";
            money += rounds[i].money;
            good += rounds[i].good ? 1 : 0;
        }
        // Round amounts are signed, so a losing round lowers the sum that the day line must show.
        EXPECT_EQ(summary.earned, money) << "day " << day << ": the day's money is its rounds' money";
        EXPECT_EQ(summary.good, good);
        EXPECT_EQ(summary.bad, static_cast<int>(rounds.size()) - good);
        EXPECT_DOUBLE_EQ(rounds.back().progress, 1.0) << "day " << day << " ends on a full bar";
    }
    EXPECT_EQ(byDay[1].size(), 2u) << "day one is two rounds, whatever happens";
    EXPECT_EQ(byDay[3].size(), 1u) << "day three is its one spike lesson";
    // Calling front() relies on the loop above having stopped the test if day three had no rounds.
    EXPECT_EQ(byDay[3].front().action, "spiked");
    bool chaseEnded = false;
    for (const RoundLine& r : byDay[4]) {
        chaseEnded = chaseEnded || r.action == "spiked" || r.action == "got away";
    }
    EXPECT_TRUE(chaseEnded) << "day four's chase is met with the strip";
    for (const RoundLine& r : run.rounds) {
        // These two actions lead to a verdict on the driver, so their outcome must be one of the
        // three verdicts.
        if (r.action == "pulled over" || r.action == "spiked") {
            EXPECT_TRUE(r.outcome == "LET_GO" || r.outcome == "FINED" || r.outcome == "ARRESTED") << r.outcome;
        }
        EXPECT_TRUE(r.good) << "the good officer judges " << r.car << " right";
    }

    const auto gameplay = testing_common::ReadSaveBucket(run.dataDir / "prefs.sqlite3", "BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_TRUE(gameplay.has_value()) << "the quit saved the game";
    // The stored level counts from 0: days 1 to 4 are levels 0 to 3, so 4 stands for the fifth
    // day. The null default makes a missing key fail the comparison.
    EXPECT_EQ(gameplay->value("progress_manager_level", nlohmann::json()), 4) << gameplay->dump();
    // The balance is saved as decimal text, so the expected sum is turned into a string before
    // comparing.
    EXPECT_EQ(gameplay->value("simple_bank_money", nlohmann::json()), std::to_string(Earned(run))) << gameplay->dump();
    EXPECT_NE(run.output.find("autoplay: 4 days complete, $" + std::to_string(Earned(run)) + " earned\n"),
              std::string::npos)
        << run.output;
}

TEST(AppAutoplay, WrongVerdictsEarnLessOverTheSameDays) {
    // Both runs share seed and length, leaving the skill flag as the only difference in their
    // arguments.
    const BotRun good = RunBot("good2", "--headless --days 2 --seed 5");
    const BotRun bad = RunBot("bad2", "--headless --days 2 --seed 5 --autoplay-skill bad");
    ASSERT_EQ(good.exitCode, 0) << good.output;
    ASSERT_EQ(bad.exitCode, 0) << bad.output;
    ASSERT_EQ(good.days.size(), 2u) << good.output;
    ASSERT_EQ(bad.days.size(), 2u) << bad.output;
    EXPECT_LT(Earned(bad), Earned(good));
    EXPECT_GT(bad.rounds.size(), good.rounds.size()) << "half-right verdicts move the bar less";
}

TEST(AppAutoplay, WindowedUnderXvfbThePlayIsOnScreen) {
    // A non-zero status means the shell did not find the command, and the test is skipped rather
    // than failed.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    }
    // A fixed step of exactly 1/60 plays the window frame for frame like a headless run, so frame 420 is
    // the same moment of the day however fast the machine draws (the day lasts about 1470 frames).
    const fs::path shot =
        fs::temp_directory_path() / ("patrolday-autoplay-" + std::to_string(::getpid()) + "-window.png");
    // There is no --headless here, so the game opens a window inside the virtual display. Frame
    // 420 lies well before the end of the day, so the picture is due while the run is still going.
    const BotRun run = RunBot("window", "--days 1 --seed 1 --fixed-dt 1/60 --screenshot 420:" + Quote(shot.string()),
                              testing_common::XVFB_RUN);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.days.size(), 1u) << run.output;
    EXPECT_EQ(run.rounds.size(), 2u) << run.output;
    EXPECT_TRUE(fs::exists(shot)) << "the window was drawn";
    EXPECT_GT(fs::file_size(shot), 10000u) << "a picture of the road, not a blank frame";
    fs::remove(shot);
    // Real frame times do not make the good officer guess: it reads the record once it is shown.
    for (const RoundLine& r : run.rounds) {
        // Only rounds that ended in a verdict are checked; a car that was missed or got away was
        // never judged.
        if (r.outcome == "LET_GO" || r.outcome == "FINED" || r.outcome == "ARRESTED") {
            EXPECT_TRUE(r.good) << r.car << " " << r.outcome << "\n" << run.output;
        }
    }
}

// The bot gives its verdict only once the laptop has shown the whole record of the driver being
// judged, and then judges it right, over several seeds and both bot kinds.
TEST(AppAutoplay, TheBotNeverJudgesBeforeTheRecordIsShown) {
    for (const char* seed : {"2", "3", "11"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const fs::path log = fs::temp_directory_path() /
                             ("patrolday-autoplay-" + std::to_string(::getpid()) + "-record-" + seed + ".txt");
        // The state, record and click messages read below need the debug level. Passing the flag
        // also keeps RunBot from adding its quieter default.
        const BotRun run =
            RunBot(std::string("record") + seed, std::string("--headless --days 4 --seed ") + seed +
                                                     " --log-level debug --log-file " + Quote(log.string()));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::vector<testing_common::LogLine> lines = testing_common::ParseLog(testing_common::ReadFile(log));
        fs::remove(log);
        // Frame numbers of the latest record and the latest investigation, with -1 for not seen
        // yet.
        long recordShown = -1;
        long investigation = -1;
        int verdicts = 0;
        for (const testing_common::LogLine& line : lines) {
            // A new investigation forgets the previous driver's record. If one was shown at frame
            // 400 and the next investigation starts at 900, a click at 950 without a new record
            // compares -1 with 900 and fails.
            if (line.message == "STATE: INVESTIGATION_SCENE") {
                investigation = line.frame;
                recordShown = -1;
            } else if (line.message.rfind("Record shown: ", 0) == 0) {
                recordShown = line.frame;
            } else if (line.message.rfind("Autoplay clicks Canvas/GameScreen/InvestigationScene/", 0) == 0) {
                ++verdicts;
                EXPECT_GT(investigation, 0);
                // The record must have appeared in the same investigation, at its first frame or
                // later.
                EXPECT_GE(recordShown, investigation) << "a verdict at " << line.frame << " before the record";
            }
        }
        // Without a minimum, a log with no matching lines would pass the loop above unnoticed.
        EXPECT_GT(verdicts, 4);
        for (const RoundLine& r : run.rounds) {
            if (r.outcome == "LET_GO" || r.outcome == "FINED" || r.outcome == "ARRESTED") {
                EXPECT_TRUE(r.good) << r.car << " " << r.outcome;
            }
        }
    }
}

} // namespace
