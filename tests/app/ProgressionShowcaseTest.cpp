// Runs the real executable on the progression showcase (the patrol car's garage): a scripted player who
// uses every piece headless, checked from the log and from the save file decoded by hand; offline
// earnings across a SIGTERM and a start "three hours later" through the showcase's injected clock; and,
// in a window under Xvfb, screenshots of the shop, the offline pop-up, the paint-job unlock and the
// progress reward at its target, checked by their colours.

#include <gtest/gtest.h>

#include "tests/common/GameProcess.h"
#include "tests/common/Picture.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

using testing_common::Colour;
using testing_common::LoadPng;
using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::ReadSaveBucket;
using testing_common::RunCommand;

constexpr int64_t T0 = 1'700'000'000; // the injected clock of the first run, Unix seconds
constexpr const char* CLOCK = "PATROLDAY_SHOWCASE_CLOCK";

fs::path Script(const char* name) {
    return fs::path(PATROLDAY_TEST_SOURCE_DIR) / "tests" / "app" / "data" / name;
}

bool HasXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

int Sum(const Colour& c) {
    return c[0] + c[1] + c[2];
}
bool White(const Colour& c) {
    return c[0] > 235 && c[1] > 235 && c[2] > 235;
}
bool Green(const Colour& c) { // GOOD_GREEN #2ECC71 and its shades
    return c[1] > 150 && c[1] > c[0] + 60 && c[1] > c[2] + 20;
}
bool Navy(const Colour& c) { // POLICE_NAVY #14307A, darkened or not
    return c[2] > c[0] + 40 && c[2] > 60 && Sum(c) < 330;
}
bool Gold(const Colour& c) { // GOLD #FFB300
    return c[0] > 200 && c[1] > 120 && c[1] < 210 && c[2] < 80;
}

class AppProgressionShowcase : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("patrolday-progression-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Args(const fs::path& script, const std::string& log) const {
        return "--scene ProgressionShowcase --data-dir " + Quote((m_dir / "data").string()) + " --input-script " +
               Quote(script.string()) + " --log-level debug --log-file " + Quote((m_dir / log).string());
    }
    int Headless(const std::string& args, std::string& output, const std::string& env = "") const {
        return RunCommand(env + Quote(PATROLDAY_EXECUTABLE) + " --headless " + args, output);
    }
    // The window brings the display server's and GL driver's allocations, which are not ours to leak-check.
    int Windowed(const std::string& args, std::string& output, const std::string& env = "") const {
        return RunCommand(env + testing_common::XVFB_RUN + Quote(PATROLDAY_EXECUTABLE) +
                              " --fixed-dt 0.0166667 --window 540x960 " + args,
                          output);
    }
    fs::path prefs() const { return m_dir / "data" / "prefs.sqlite3"; }
    static void ExpectClean(const std::string& log) {
        EXPECT_EQ(log.find(" WARN "), std::string::npos) << log;
        EXPECT_EQ(log.find(" ERROR "), std::string::npos) << log;
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++n;
        }
        return n;
    }

    fs::path m_dir;
};

} // namespace

TEST_F(AppProgressionShowcase, AScriptedPlayerUsesEveryPieceAndAllOfItSurvivesARestart) {
    std::string output;
    ASSERT_EQ(Headless(Args(Script("progression-play.txt"), "log.txt"), output), 0) << output;
    const std::string log = ReadFile(m_dir / "log.txt");
    ExpectClean(log);
    // Each step in the frame it happens (the run is stepped at a fixed 1/60 s).
    for (const char* line : {
             "1 INFO Showcase: garage open with $150, 5 donuts, level 1 (0 xp), best score 0, 0 prize keys, wearing "
             "Classic\n",
             "10 INFO Upgrade TicketValue to level 1\n",
             // The paint job bought with donuts: the unlock pop-up awards it as it closes after 2 s.
             "20 INFO Showcase: bought Midnight for 3 donuts\n",
             "20 DEBUG POPUP_MANAGER :: Pop-up opened: ZBGameplay::PopUpCosmeticUnlock (1 open)\n",
             "140 INFO Showcase: the patrol car wears Midnight\n",
             "140 INFO Showcase: unlock pop-up closed for Midnight\n",
             // Cycling through the owned paint jobs, both ways round.
             "200 INFO Showcase: the patrol car wears Classic\n",
             "230 INFO Showcase: the patrol car wears Midnight\n",
             "260 INFO Sound switch: music and effects off\n",
             "280 INFO Sound switch: music and effects on\n",
             // A shift: the timer's actions, level-ups from the tickets, the results, a prize key.
             "320 INFO Showcase: shift started (10 s)\n",
             "510 INFO Showcase: tip LEVEL 2! +$25\n",
             "560 INFO Showcase: tip HALFWAY THERE!\n",
             "679 INFO Showcase: tip LAST SECONDS!\n",
             "919 INFO Showcase: shift over, score 300 (best 0)\n",
             "955 INFO Showcase: prize key 1 awarded\n",
             // The progress reward: still locked three times, at its target the fourth.
             "960 DEBUG POPUP_MANAGER :: Pop-up opened: ZBGameplay::PopUpProgressReward (1 open)\n",
             "1171 INFO Showcase: progress reward RewardInProgress\n",
             "1819 INFO Showcase: shift over, score 300 (best 300)\n",
             "2755 INFO Showcase: prize key 3 awarded\n",
             "3780 INFO Showcase: the patrol car wears Sunset\n",
             "3780 INFO Showcase: progress reward AdRewardShown\n",
             "3850 INFO Showcase: tip PRIZE BOX: +$300 +2 donuts\n",
             "3900 INFO Upgrade PatrolPay to level 1\n",
             // What the counters, bars and labels show at the end.
             "INFO Showcase: shows coins 1910, donuts 8, level  6 , next  7 , paint <b>Sunset</b>, reward <b>0%</b>, "
             "timer 00:00, score 0, best 300\n",
         }) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(Count(log, "Showcase: progress reward RewardInProgress"), 3);
    EXPECT_EQ(Count(log, "Pop-up opened: ZBGameplay::PopUpProgressReward"), 4);
    EXPECT_EQ(Count(log, "Showcase: tip LEVEL"), 5);

    // The save file, decoded by hand (SQLite, Base64, gzip, JSON), holds what these parts saved.
    const auto bucket = ReadSaveBucket(prefs(), "BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_TRUE(bucket.has_value());
    const nlohmann::json& b = *bucket;
    EXPECT_EQ(b.value("simple_bank_money", ""), "1910");
    EXPECT_EQ(b.value("upgrade_manager_upgradeTicketValue", -1), 1);
    EXPECT_EQ(b.value("upgrade_manager_upgradePatrolPay", -1), 1);
    EXPECT_EQ(b.value("upgrade_purchasedTicketValue", -1), 1);
    EXPECT_EQ(b.value("upgrade_afford_costTicketValue", -1), 0);
    EXPECT_EQ(b.value("unlocked_itemsPatrolCar", ""), R"({"savedList":["Classic","Midnight","Sunset"]})");
    EXPECT_EQ(b.value("current_cosmeticPatrolCar", ""), "Sunset");
    EXPECT_EQ(b.value("progress_reward_current_progressSunset", -1.0), 100.0);
    EXPECT_EQ(b.value("best_scoreDetaulf", -1), 300);
    EXPECT_EQ(b.value("current_level", -1), 5);
    EXPECT_EQ(b.value("current_xp", -1), 1200);
    EXPECT_EQ(b.value("prize_box_keys", -1), 0);
    EXPECT_TRUE(b.contains("while_away_time_stamp"));
    EXPECT_EQ(testing_common::ReadStoredText(prefs(), "Resource_Donuts").value_or(""), "8");

    // A second run reads it all back through the save store; the starter purse is not given twice.
    ASSERT_EQ(Headless("--scene ProgressionShowcase --frames 5 --data-dir " + Quote((m_dir / "data").string()) +
                           " --log-file " + Quote((m_dir / "second.txt").string()),
                       output),
              0)
        << output;
    const std::string second = ReadFile(m_dir / "second.txt");
    ExpectClean(second);
    EXPECT_NE(
        second.find("Showcase: garage open with $1910, 8 donuts, level 6 (1200 xp), best score 300, 0 prize keys, "
                    "wearing Sunset"),
        std::string::npos)
        << second;
    EXPECT_EQ(second.find("starter purse"), std::string::npos) << second;
    EXPECT_NE(second.find("Showcase: the patrol car wears Sunset"), std::string::npos) << second;
}

TEST_F(AppProgressionShowcase, OfflineEarningsAcrossASigtermAndAStartThreeHoursLater) {
    const fs::path buy = m_dir / "buy.txt";
    std::ofstream(buy) << "f20 CLICK Canvas/ProgressionShowcaseScreen/Sheet/Shop/Grid/PatrolPay\n";
    // The first run buys the offline upgrade and is stopped by SIGTERM, which quits through the save path.
    const testing_common::SignalledRun first = testing_common::RunUntilThenSignal(
        {"--headless", "--scene", "ProgressionShowcase", "--data-dir", (m_dir / "data").string(), "--input-script",
         buy.string()},
        "Upgrade PatrolPay to level 1", SIGTERM, {std::string(CLOCK) + "=" + std::to_string(T0)});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto afterFirst = ReadSaveBucket(prefs(), "BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_TRUE(afterFirst.has_value());
    EXPECT_EQ(afterFirst->value("simple_bank_money", ""), "50");
    // The stamp: the injected clock at the quit (it runs with the game's unscaled time).
    const int64_t stamp = std::stoll(afterFirst->value("while_away_time_stamp", "0"));
    EXPECT_GE(stamp, T0);
    EXPECT_LT(stamp, T0 + 600);

    // Three hours later the pop-up pays the capped two hours: 2.5 a minute rounds to 2 (halves to even),
    // times 120 minutes.
    const fs::path collect = m_dir / "collect.txt";
    std::ofstream(collect) << "f70 CLICK Bootstrap/CoreCanvas/OfflineEarningsPopUp/Panel/CollectButton\nf110 QUIT\n";
    const std::string env = std::string(CLOCK) + "=" + std::to_string(T0 + 3 * 3600) + " ";
    const fs::path shot = m_dir / "offline.png";
    std::string output;
    const bool window = HasXvfb();
    const std::string args = Args(collect, "second.txt") + (window ? " --screenshot 50:" + Quote(shot.string()) : "");
    ASSERT_EQ(window ? Windowed(args, output, env) : Headless(args, output, env), 0) << output;
    const std::string log = ReadFile(m_dir / "second.txt");
    EXPECT_NE(log.find("INFO Offline earnings: away " + std::to_string(T0 + 3 * 3600 - stamp) +
                       " s, paid for 7200 s at 2.5 a minute\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("INFO Offline earnings pop-up: $240 for 120 minutes\n"), std::string::npos) << log;
    EXPECT_NE(log.find("70 INFO Offline earnings collected: 240\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Showcase: shows coins 290,"), std::string::npos) << log;
    EXPECT_EQ(log.find(" ERROR "), std::string::npos) << log;

    const auto afterSecond = ReadSaveBucket(prefs(), "BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_TRUE(afterSecond.has_value());
    EXPECT_EQ(afterSecond->value("simple_bank_money", ""), "290");
    EXPECT_GE(std::stoll(afterSecond->value("while_away_time_stamp", "0")), T0 + 3 * 3600);

    if (!window) {
        GTEST_SKIP() << "xvfb-run is not installed: the pop-up was checked headless only";
    }
    const auto picture = LoadPng(shot);
    ASSERT_TRUE(picture.has_value()) << output;
    EXPECT_EQ(picture->width, 540);
    EXPECT_GT(picture->DistinctColours(), 100u);
    // The white panel over the dimmed garage, the blue header, the amount pill and the green button.
    EXPECT_TRUE(White(picture->At(0.15, 0.45))) << Sum(picture->At(0.15, 0.45));
    EXPECT_LT(Sum(picture->At(0.04, 0.95)), 400);
    const Colour header = picture->At(0.2, 0.26);
    EXPECT_GT(header[2], header[0] + 120) << header[0] << "," << header[1] << "," << header[2];
    EXPECT_TRUE(Green(picture->At(0.35, 0.68))) << picture->At(0.35, 0.68)[1];
    EXPECT_GT(picture->Share(0.52, 0.61, Gold), 0.01); // the coin beside the amount
}

TEST_F(AppProgressionShowcase, WindowedTheShopTheUnlockAndTheRewardAtItsTargetAreDrawn) {
    if (!HasXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    }
    std::string output;
    // Three shifts first, headless: the reward towards Midnight stands at 75 %.
    ASSERT_EQ(Headless(Args(Script("progression-seed.txt"), "seed.txt"), output), 0) << output;
    const fs::path shop = m_dir / "shop.png";
    const fs::path unlock = m_dir / "unlock.png";
    const fs::path reward = m_dir / "reward.png";
    ASSERT_EQ(Windowed(Args(Script("progression-window.txt"), "log.txt") + " --screenshot 30:" + Quote(shop.string()) +
                           " --screenshot 80:" + Quote(unlock.string()) + " --screenshot 960:" + Quote(reward.string()),
                       output),
              0)
        << output;
    const std::string log = ReadFile(m_dir / "log.txt");
    EXPECT_EQ(log.find(" ERROR "), std::string::npos) << log;
    EXPECT_NE(
        log.find("INFO Showcase: garage open with $850, 8 donuts, level 5 (900 xp), best score 300, 3 prize keys"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("INFO Showcase: progress reward AdRewardShown"), std::string::npos) << log;

    const auto garage = LoadPng(shop);
    ASSERT_TRUE(garage.has_value()) << output;
    EXPECT_GT(garage->DistinctColours(), 200u);
    EXPECT_TRUE(Navy(garage->At(0.5, 0.02)));         // the top bar
    EXPECT_TRUE(White(garage->At(0.13, 0.73)));       // an upgrade card
    EXPECT_TRUE(Green(garage->At(0.62, 0.94)));       // START SHIFT
    EXPECT_GT(garage->Share(0.23, 0.35, White), 0.1); // the patrol car on its turntable
    EXPECT_GT(garage->Share(0.0, 0.1, Gold), 0.005);  // the coin and the level badge
    EXPECT_GT(garage->Share(0.55, 0.6, Gold), 0.05);  // the reward bar at 75 %

    const auto popUp = LoadPng(unlock);
    ASSERT_TRUE(popUp.has_value());
    EXPECT_GT(popUp->Share(0.22, 0.29, Gold), 0.5); // the gold header: NEW PAINT JOB!
    EXPECT_TRUE(White(popUp->At(0.15, 0.7)));
    EXPECT_LT(Sum(popUp->At(0.04, 0.95)), 400); // the dimmed garage behind
    // The orange paint job on its stage.
    EXPECT_GT(
        popUp->Share(0.4, 0.5, [](const Colour& c) { return c[0] > 200 && c[1] > 100 && c[1] < 190 && c[2] < 90; }),
        0.1);

    const auto offer = LoadPng(reward);
    ASSERT_TRUE(offer.has_value());
    EXPECT_TRUE(Green(offer->At(0.35, 0.65))) << offer->At(0.35, 0.65)[1]; // UNLOCK NOW
    EXPECT_GT(offer->Share(0.505, 0.535, Gold), 0.45);                     // the bar, full
    EXPECT_TRUE(White(offer->At(0.12, 0.6)));
    EXPECT_LT(Sum(offer->At(0.04, 0.95)), 400); // the dimmed garage behind
}
