// Runs the real executable: flags, exit codes and the messages a player sees for bad input.
#include <gtest/gtest.h>

#include "tests/common/GameProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using RunResult = testing_common::GameRun;
using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::RunGame;

// Gives each test its own scratch directory, made before the test body and deleted after it, so
// that saves, logs and scripts of one test cannot reach another.
class AppCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test processes running at the same time apart, and the test
        // name keeps the tests within one process apart.
        m_dir = fs::temp_directory_path() /
                ("patrolday-app-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind if it died before
        // TearDown.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // The arguments travel as one string, so the path goes through Quote. Callers add the
    // separating spaces themselves.
    std::string DataArgs() const { return "--data-dir " + Quote((m_dir / "data").string()); }
    fs::path m_dir;
};

}  // namespace

TEST_F(AppCommandLine, HelpListsTheFlagsAndAnUnknownFlagPrintsUsage) {
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    // Each flag is looked for anywhere in the help text, so wording and order are free to change.
    // A new flag is covered only once it is added to this list.
    for (const char* flag : {"--headless", "--frames", "--fixed-dt", "--seed", "--data-dir", "--content-dir", "--scene",
                             "--input-script", "--log-file", "--log-level", "--window", "--fullscreen", "--version"}) {
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    }
    const RunResult bad = RunGame("--bogus");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("Usage:"), std::string::npos);
    // The size has no 'x' between width and height, so the value is refused although the flag
    // itself is known.
    EXPECT_EQ(RunGame("--window 12by3 --headless").exitCode, 2);
}

TEST_F(AppCommandLine, HeadlessSceneRunsItsFramesAndQuits) {
    const fs::path log = m_dir / "log.txt";
    const RunResult run = RunGame("--headless --scene EngineSmoke --frames 600 " + DataArgs() + " --log-file " +
                                  Quote(log.string()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(m_dir / "data" / "prefs.sqlite3"));
}

TEST_F(AppCommandLine, AMissingSceneStopsWithItsNameAndExitCodeTwo) {
    const RunResult run = RunGame("--headless --scene NoSuchScene --frames 5 " + DataArgs());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("scene 'NoSuchScene' not found"), std::string::npos) << run.output;
}

TEST_F(AppCommandLine, BadContentStopsBeforeTheFirstFrameNamingFileAndPath) {
    const fs::path content = m_dir / "content";
    fs::create_directories(content / "scenes");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game opens it.
    std::ofstream(content / "scenes" / "Broken.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "NoSuchComponent"}]}]})";
    const RunResult run = RunGame("--headless --scene Broken --frames 5 --content-dir " + Quote(content.string()) + " " +
                                  DataArgs());
    EXPECT_EQ(run.exitCode, 2);
    // The expected path follows the JSON written above: the first object, its first component, and
    // that component's type field.
    EXPECT_NE(run.output.find("Broken.json: objects[0].components[0].type: unknown component 'NoSuchComponent'"),
              std::string::npos)
        << run.output;
}

TEST_F(AppCommandLine, AMalformedInputScriptNamesTheFileAndLine) {
    const fs::path script = m_dir / "input.txt";
    std::ofstream(script) << "# sweep\n0.5 DOWN 100 200\n1.0 WIGGLE\n";
    const RunResult run =
        RunGame("--headless --scene EngineSmoke --frames 5 --input-script " + Quote(script.string()) + " " + DataArgs());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("input.txt:3: unknown event 'WIGGLE'"), std::string::npos) << run.output;
}

TEST_F(AppCommandLine, SameSeedAndInputGiveTheSameLog) {
    const fs::path script = m_dir / "input.txt";
    // CLICK is the third line, which is the number expected in the messages below. QUIT at frame
    // 40 comes well before the limit of 100 frames.
    std::ofstream(script) << "f10 DOWN 10 10\nf20 UP\nf30 CLICK Road/LaneMarker1\nf40 QUIT\n";
    std::string logs[2];
    // Both runs use the same data directory, so the second starts with whatever the first stored
    // there. Only the log file's name differs.
    for (int i = 0; i < 2; ++i) {
        const fs::path log = m_dir / ("log" + std::to_string(i) + ".txt");
        const RunResult run = RunGame("--headless --scene EngineSmoke --seed 7 --frames 100 --input-script " +
                                      Quote(script.string()) + " --log-file " + Quote(log.string()) + " " + DataArgs());
        // A scripted click that cannot land plays on and fails the run at quit.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("input.txt:3: CLICK Road/LaneMarker1"), std::string::npos) << run.output;
        logs[i] = ReadFile(log);
    }
    // The whole text is compared, so a clock time or the log's own path in the output would break
    // the equality.
    EXPECT_EQ(logs[0], logs[1]);
    // The click names its line; the scripted QUIT ends the run before the frame budget.
    EXPECT_NE(logs[0].find("30 ERROR Input script line 3: CLICK Road/LaneMarker1"), std::string::npos) << logs[0];
}

TEST_F(AppCommandLine, AutoplayFlagsAreCheckedBeforeAnythingRuns) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--headless --days 2", "--days requires --autoplay"},
        {"--headless --autoplay-skill good", "--autoplay-skill requires --autoplay"},
        {"--headless --autoplay --autoplay-skill lazy", "--autoplay-skill: lazy not in {good,random,bad}"},
        {"--headless --autoplay --days 0", "--days must be at least 1"},
        {"--headless --autoplay --input-script x.txt", "--input-script excludes --autoplay"},
    };
    for (const auto& c : cases) {
        const RunResult run = RunGame(std::string(c.args) + " " + DataArgs());
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}
