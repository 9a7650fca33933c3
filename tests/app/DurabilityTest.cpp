// Runs the real executable against the things that happen to a player's save: a second game on the same
// folder, a full or read-only disk, and kills at random moments of play.
#include <gtest/gtest.h>

#include "tests/common/GameProcess.h"

#include <sys/mount.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using testing_common::ReadSaveBucket;
using testing_common::RunningGame;

constexpr const char* GAMEPLAY_BUCKET = "BUCKET_GAMEPLAYSUBMODULE";

struct Progress {
    int64_t money = 0;
    int level = 0;
};

// The balance and the day in the store, as any outside tool reads them; {0, 0} for a fresh folder.
Progress StoredProgress(const fs::path& data) {
    Progress p;
    const auto bucket = ReadSaveBucket(data / "prefs.sqlite3", GAMEPLAY_BUCKET);
    if (bucket) {
        p.money = std::stoll(bucket->value("simple_bank_money", std::string("0")));
        p.level = bucket->value("progress_manager_level", 0);
    }
    return p;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class AppDurability : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() / fmt::format("patrolday-durability-{}-{}", ::getpid(),
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(data());
    }
    void TearDown() override {
        if (m_mounted) {
            ::umount2(data().c_str(), MNT_DETACH);
        }
        fs::remove_all(m_dir);
    }
    fs::path data() const { return m_dir / "data"; }
    std::vector<std::string> Args(std::vector<std::string> extra) const {
        std::vector<std::string> args{"--headless", "--data-dir", data().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    int Run(std::vector<std::string> extra, std::string& output) const {
        RunningGame game;
        if (!game.Start(Args(std::move(extra)))) {
            ADD_FAILURE() << "cannot start the game";
            return -1;
        }
        const int code = game.Wait();
        output = game.output();
        return code;
    }
    // A small file system of its own for the data folder, so that it can fill up or turn read-only
    // (root ignores file permissions, a read-only mount it cannot).
    bool MountSmallDisk() {
        if (::mount("tmpfs", data().c_str(), "tmpfs", 0, "size=1m") != 0) {
            return false;
        }
        m_mounted = true;
        return true;
    }

    fs::path m_dir;
    bool m_mounted = false;
};

} // namespace

TEST_F(AppDurability, ASecondGameOnOneDataFolderIsRefusedAndLeavesTheStoreAlone) {
    RunningGame first;
    ASSERT_TRUE(first.Start(Args({"--seconds", "100000"})));
    ASSERT_TRUE(first.ReadUntil([](const std::string& out) { return Contains(out, "STATE: INTRO"); }, 60s))
        << first.output();
    // Held still, so that nothing but the second game could change the file.
    first.Signal(SIGSTOP);
    const std::string before = Bytes(data() / "prefs.sqlite3");

    std::string output;
    EXPECT_EQ(Run({"--frames", "5"}, output), 1) << output;
    EXPECT_TRUE(Contains(output, fmt::format("the data folder {} is used by another Patrol Day (process {})",
                                             data().string(), first.pid())))
        << output;
    EXPECT_TRUE(Contains(output, "--data-dir")) << "the message says how to go on\n" << output;
    EXPECT_EQ(Bytes(data() / "prefs.sqlite3"), before) << "the refused game never touched the store";

    // The lock goes with the process, however it ends: after a kill the folder is free again.
    first.Signal(SIGCONT);
    first.Signal(SIGKILL);
    EXPECT_EQ(first.Wait(), 128 + SIGKILL);
    EXPECT_EQ(Run({"--frames", "5"}, output), 0) << output;
}

TEST_F(AppDurability, AFullDiskIsShownKeepsTheLastGoodStoreAndEndsWithExit1) {
    if (!MountSmallDisk()) {
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    }
    std::string output;
    ASSERT_EQ(Run({"--autoplay", "--days", "1", "--seed", "1"}, output), 0) << output;
    const Progress saved = StoredProgress(data());
    ASSERT_EQ(saved.level, 1) << output;
    ASSERT_GT(saved.money, 0) << output;
    {
        // Fill what is left of the disk.
        std::ofstream filler(data() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    const std::string before = Bytes(data() / "prefs.sqlite3");

    EXPECT_EQ(Run({"--autoplay", "--days", "1", "--seed", "1"}, output), 1) << output;
    EXPECT_TRUE(Contains(output, "Shown to the player: \"progress can't be saved: the disk is full\"")) << output;
    EXPECT_TRUE(Contains(output, "Progress could not be saved to")) << output;
    EXPECT_TRUE(Contains(output, "autoplay: 1 day complete")) << "the pop-up told, the game played on\n" << output;
    EXPECT_EQ(Bytes(data() / "prefs.sqlite3"), before) << "the last good store is left whole";
    const Progress after = StoredProgress(data());
    EXPECT_EQ(after.level, saved.level);
    EXPECT_EQ(after.money, saved.money);

    // With room again, the next checkpoint saves.
    fs::remove(data() / "filler");
    EXPECT_EQ(Run({"--autoplay", "--days", "1", "--seed", "1"}, output), 0) << output;
    EXPECT_EQ(StoredProgress(data()).level, saved.level + 1);
}

TEST_F(AppDurability, AReadOnlyDataFolderIsShownAndEndsWithExit1) {
    if (!MountSmallDisk()) {
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    }
    std::string output;
    ASSERT_EQ(Run({"--autoplay", "--days", "1", "--seed", "1"}, output), 0) << output;
    const Progress saved = StoredProgress(data());
    ASSERT_EQ(::mount(nullptr, data().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const std::string before = Bytes(data() / "prefs.sqlite3");

    EXPECT_EQ(Run({"--autoplay", "--days", "1", "--seed", "1"}, output), 1) << output;
    EXPECT_TRUE(Contains(output, "Shown to the player: \"progress can't be saved: the data folder is read-only\""))
        << output;
    EXPECT_TRUE(Contains(output, "Progress could not be saved to")) << output;
    EXPECT_TRUE(Contains(output, "autoplay: 1 day complete")) << output;
    EXPECT_EQ(Bytes(data() / "prefs.sqlite3"), before);
    EXPECT_EQ(StoredProgress(data()).money, saved.money);
}

TEST_F(AppDurability, AStoreDeletedWhileTheGameRunsIsWrittenAfresh) {
    RunningGame game;
    ASSERT_TRUE(game.Start(Args({"--autoplay", "--days", "1", "--seed", "1"})));
    ASSERT_TRUE(game.ReadUntil([](const std::string& out) { return Contains(out, "day 1 round 1:"); }, 60s))
        << game.output();
    fs::remove(data() / "prefs.sqlite3");
    EXPECT_EQ(game.Wait(), 0) << game.output();
    EXPECT_EQ(StoredProgress(data()).level, 1) << "the finished day is in a new store\n" << game.output();
}

// A handful of SIGKILLs at random moments of an autoplay run: after each, the store holds the money of
// every round the bot reported and every day it finished (at most the round in progress is lost, and
// nothing is ever counted twice).
TEST_F(AppDurability, KillsAtRandomMomentsLoseNoCompletedRoundOrDay) {
    static const std::regex ROUND(R"(^day \d+ round \d+: .* \$([+-]\d+) progress)");
    static const std::regex DAY(R"(^day \d+ complete:)");
    constexpr int KILLS = 5;
    constexpr int64_t MAX_ROUND_MONEY = 75; // the largest reward (50) with the target bonus
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMs(300, 2500);
    int checked = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        const Progress start = StoredProgress(data());
        RunningGame game;
        ASSERT_TRUE(game.Start(Args({"--autoplay", "--days", "50", "--seed", std::to_string(kill + 1)})));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(random));
        game.ReadUntil([&](const std::string&) { return std::chrono::steady_clock::now() >= until; }, 60s);
        game.Signal(SIGKILL);
        ASSERT_EQ(game.Wait(), 128 + SIGKILL) << game.output();

        // A day is in the store once the next day's first round began; its report line comes before.
        int64_t reported = 0;
        int daysReported = 0;
        int daysDone = 0;
        std::istringstream lines(game.output());
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, ROUND)) {
                reported += std::stoll(m[1]);
                daysDone = daysReported;
            } else if (std::regex_search(line, DAY)) {
                ++daysReported;
            }
        }
        const Progress now = StoredProgress(data());
        EXPECT_GE(now.money, start.money + reported) << "kill " << kill << ": a reported round's money is lost\n"
                                                     << game.output();
        EXPECT_LE(now.money, start.money + reported + MAX_ROUND_MONEY) << "kill " << kill;
        EXPECT_GE(now.level, start.level + daysDone) << "kill " << kill << ": a finished day is lost";
        EXPECT_LE(now.level, start.level + daysReported) << "kill " << kill;
        checked += 2;
    }
    EXPECT_EQ(checked, 2 * KILLS);
}
