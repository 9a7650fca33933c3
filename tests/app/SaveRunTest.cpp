// Runs the real executable twice on one data folder and reads its save file with independent tools
// (SQLite's C API, zlib, a Base64 decoder of our own), the way a player's second launch and a
// support engineer would see it.

#include <gtest/gtest.h>

#include "tests/common/GameProcess.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

using testing_common::ReadSaveBucket;

using RunResult = testing_common::SignalledRun;
using testing_common::RunUntilThenSignal;

// Builds the JSON for a one-scene content file. The text is a fmt format string, so each literal
// brace is doubled and only the two single {} pairs are filled, first with money and then with
// stages; a new field needs the same doubling or the formatting fails. The ref numbers must match
// the ids: 10 is the Game object, 3 the save component on the child of Bootstrap.
std::string CheatScene(int64_t money, int stages) {
    return fmt::format(R"({{"objects": [
    {{"name": "Game", "id": 10, "active": false, "components": [
        {{"type": "ZBGameplay::SimpleBank"}},
        {{"type": "ZBGameplay::GameProgressManager"}},
        {{"type": "ZBDebug::DebugMenu::DebugCheats", "fields": {{"m_moneyToAdd": {}, "m_stagesToComplete": {}}}}}]}},
    {{"name": "Bootstrap", "components": [
        {{"type": "ZBCore::Bootstrap", "fields": {{"m_saveDataInterface": {{"ref": 3}}, "m_sceneExecutionOrder": [{{"ref": 10}}]}}}}],
     "children": [{{"name": "SaveDataInterface", "components": [{{"type": "ProjectSaveDataInterface", "id": 3}}]}}]}}
]}})",
                       money, stages);
}

// Gives each test its own folder with two scenes that differ only in their cheat amounts. Runs
// within a test share the data folder, which is how the second one finds what the first one saved.
class AppSaveRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() / fmt::format("patrolday-saverun-{}-{}", ::getpid(),
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "content" / "scenes");
        fs::create_directories(m_dir / "data");
        // The temporary stream closes at the end of the statement, so the scene is fully on disk
        // before the game starts.
        std::ofstream(m_dir / "content" / "scenes" / "CheatRun.json") << CheatScene(1250, 3);
        // Zero money and zero stages: whatever balance and level this scene reports must come from
        // the save file.
        std::ofstream(m_dir / "content" / "scenes" / "ReadBack.json") << CheatScene(0, 0);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The scene name must be the stem of a JSON file written in SetUp. The signal is tied to the
    // "DebugCheats applied" line, so the ReadBack scene has to log it too, even though it adds
    // nothing.
    RunResult Run(const std::string& scene, int signal) {
        return RunUntilThenSignal({"--headless", "--data-dir", (m_dir / "data").string(), "--content-dir",
                                   (m_dir / "content").string(), "--scene", scene},
                                  "DebugCheats applied", signal);
    }
    static void ExpectCleanLog(const RunResult& run) {
        EXPECT_EQ(run.output.find("[WARN]"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[ERROR]"), std::string::npos) << run.output;
    }
    fs::path prefsFile() const { return m_dir / "data" / "prefs.sqlite3"; }

    fs::path m_dir;
};

} // namespace

TEST_F(AppSaveRun, TermSavesAndTheNextRunReadsTheSameBalanceAndLevel) {
    const RunResult first = Run("CheatRun", SIGTERM);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    // The newline in the searched text pins the end of the number, so a balance of 12500 would not
    // pass as 1250.
    EXPECT_NE(first.output.find("[INFO] Bank: 1250\n"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("[INFO] Level: 3\n"), std::string::npos) << first.output;
    ExpectCleanLog(first);

    // What the game held is what the file holds.
    const auto gameplay = ReadSaveBucket(prefsFile(), "BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_TRUE(gameplay.has_value());
    // A missing key yields the null default, which equals no expected value, so the check fails
    // with a message instead of throwing.
    EXPECT_EQ(gameplay->value("simple_bank_money", nlohmann::json()), "1250"); // longs are decimal text
    EXPECT_EQ(gameplay->value("progress_manager_level", nlohmann::json()), 3);
    EXPECT_EQ(gameplay->value("progress_manager_stage", nlohmann::json()), 0);

    // The second launch adds nothing and reports what it loaded; SIGINT goes through the same save path.
    const RunResult second = Run("ReadBack", SIGINT);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("[INFO] Bank: 1250\n"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("[INFO] Level: 3\n"), std::string::npos) << second.output;
    ExpectCleanLog(second);

    const auto stats = ReadSaveBucket(prefsFile(), "BUCKET_USE_STATS");
    ASSERT_TRUE(stats.has_value());
    // Both launches count towards the total, while the per-version counter is expected to stand at
    // 1 after the same two runs.
    EXPECT_EQ(stats->value("stats_boot_count", nlohmann::json()), 2);
    EXPECT_EQ(stats->value("stats_boot_count_this_version", nlohmann::json()), 1);
}
