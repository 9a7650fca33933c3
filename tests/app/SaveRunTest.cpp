// Runs the real executable twice on one data folder and reads its save file with independent tools
// (SQLite's C API, zlib, a Base64 decoder of our own), the way a player's second launch and a
// support engineer would see it.

#include <gtest/gtest.h>

#include "tests/common/GameProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <zlib.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using testing_common::ReadSaveBucket;

struct RunResult {
    int exitCode = -1;
    std::string output; // everything the game wrote to stderr
};

// Starts the game, waits until its log shows `readyLine`, then sends `signal` and collects the rest.
// Fails (and kills the game) when the line does not show within the deadline.
RunResult RunUntilThenSignal(const std::vector<std::string>& args, const std::string& readyLine, int signal) {
    RunResult result;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> argv;
    std::string program = PATROLDAY_EXECUTABLE;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        ADD_FAILURE() << "posix_spawn failed: " << rc;
        return result;
    }

    // A deadline so that a game that never gets ready fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool signalled = false;
    char buffer[4096];
    while (true) {
        if (!signalled && result.output.find(readyLine) != std::string::npos) {
            ::kill(pid, signal);
            signalled = true;
        }
        if (!signalled && std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the game never logged '" << readyLine << "'; output so far:\n" << result.output;
            ::kill(pid, SIGKILL);
            signalled = true;
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&fd, 1, 200);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break; // the game closed stderr: it has exited
        }
        result.output.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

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

class AppSaveRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() / fmt::format("patrolday-saverun-{}-{}", ::getpid(),
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "content" / "scenes");
        fs::create_directories(m_dir / "data");
        std::ofstream(m_dir / "content" / "scenes" / "CheatRun.json") << CheatScene(1250, 3);
        std::ofstream(m_dir / "content" / "scenes" / "ReadBack.json") << CheatScene(0, 0);
    }
    void TearDown() override { fs::remove_all(m_dir); }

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
    EXPECT_NE(first.output.find("[INFO] Bank: 1250\n"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("[INFO] Level: 3\n"), std::string::npos) << first.output;
    ExpectCleanLog(first);

    // What the game held is what the file holds.
    const auto gameplay = ReadSaveBucket(prefsFile(), "BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_TRUE(gameplay.has_value());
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
    EXPECT_EQ(stats->value("stats_boot_count", nlohmann::json()), 2);
    EXPECT_EQ(stats->value("stats_boot_count_this_version", nlohmann::json()), 1);
}
