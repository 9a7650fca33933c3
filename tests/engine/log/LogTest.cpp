/*
 * Checks how log messages reach listeners and a file, how a failed condition is reported, how
 * level names are parsed and how numbered systems are switched off. The log is shared by the whole
 * process, so levels, switches and subscriptions outlive a test unless they are undone. For this
 * reason listeners are unsubscribed and the tests that quiet the console set it back to Info,
 * either by hand or through a guard object. Listeners double as probes: they store what was
 * delivered, and the test compares that afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Check.h"
#include "engine/log/Log.h"

namespace {

int FailingCheck(int value) {
    // On a negative value the macro logs and returns -1 from this function, so the doubling below
    // is reached only for zero and above.
    ENGINE_FAIL_COND_V(value < 0, -1);
    return value * 2;
}

}  // namespace

namespace testing_log_switch {
// Quiet stderr and every system switched back on afterwards, whatever the test did.
struct Guard {
    Guard() { engine::Log::SetConsoleLevel(engine::LogLevel::None); }
    // Runs on every way out of the test, including an ASSERT that returns early, so a system
    // switched off here cannot silence later tests.
    ~Guard() {
        for (int s = 0; s < engine::Log::MAX_SYSTEMS; ++s) {
            engine::Log::SetSystemEnabled(s, true);
        }
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }
};
} // namespace testing_log_switch

TEST(EngineLog, ListenersSeeExactTextsInOrderAndCanLeaveDuringDelivery) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    std::vector<std::string> seen;
    int selfRemoving = 0;
    // Declared ahead of the lambda, which captures it by reference, because the id exists only
    // after Subscribe returns.
    int idB = 0;
    const int idA = engine::Log::Subscribe([&](const engine::LogRecord& r) { seen.push_back(r.message); });
    idB = engine::Log::Subscribe([&](const engine::LogRecord&) {
        ++selfRemoving;
        engine::Log::Unsubscribe(idB);
    });
    engine::Log::Message("STATE: INTRO");
    engine::Log::Warning("careful");
    engine::Log::Unsubscribe(idA);
    // Neither listener is left: the second removed itself during the first message, the first was
    // unsubscribed just above.
    engine::Log::Error("not seen");
    EXPECT_EQ(seen, (std::vector<std::string>{"STATE: INTRO", "careful"}));
    EXPECT_EQ(selfRemoving, 1);
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}

TEST(EngineLog, FileHoldsFrameLevelAndMessageAboveTheLevel) {
    const auto path = std::filesystem::temp_directory_path() / "patrolday-logtest.txt";
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    ASSERT_TRUE(engine::Log::OpenFile(path.string()));
    engine::Log::SetFileLevel(engine::LogLevel::Info);
    engine::Log::SetFrame(42);
    // Debug lies below the file's Info level, so this line must be missing from the file.
    engine::Log::Debug("hidden");
    engine::Log::Message("STATE: COP_SCENE");
    engine::Log::Error("bad");
    // Closing comes before reading, so the lines are written out by the time the file is opened
    // again.
    engine::Log::CloseFile();
    engine::Log::SetFrame(0);
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    std::ifstream in(path);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "42 INFO STATE: COP_SCENE\n42 ERROR bad\n");
    std::filesystem::remove(path);
}

TEST(EngineLog, FailCondLogsTheConditionAndReturnsTheNeutralValue) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    std::string last;
    const int id = engine::Log::Subscribe([&](const engine::LogRecord& r) { last = r.message; });
    EXPECT_EQ(FailingCheck(3), 6);
    // A condition that does not trigger must log nothing at all.
    EXPECT_TRUE(last.empty());
    EXPECT_EQ(FailingCheck(-1), -1);
    // The message carries the text of the condition and, checked next, the name of the function it
    // failed in.
    EXPECT_NE(last.find("value < 0"), std::string::npos);
    EXPECT_NE(last.find("FailingCheck"), std::string::npos);
    engine::Log::Unsubscribe(id);
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}

TEST(EngineLog, ParsesLevelNames) {
    engine::LogLevel level{};
    EXPECT_TRUE(engine::Log::ParseLevel("Warning", level));
    EXPECT_EQ(level, engine::LogLevel::Warning);
    // Upper and lower case first letters are both accepted; an unknown name returns false.
    EXPECT_TRUE(engine::Log::ParseLevel("debug", level));
    EXPECT_EQ(level, engine::LogLevel::Debug);
    EXPECT_FALSE(engine::Log::ParseLevel("loud", level));
}

TEST(EngineLog, SystemSwitchDropsChatterButKeepsFailuresAndMarksRecords) {
    testing_log_switch::Guard guard;
    std::vector<engine::LogRecord> seen;
    const int id = engine::Log::Subscribe([&](const engine::LogRecord& r) { seen.push_back(r); });
    engine::Log::SetSystemEnabled(5, false);
    for (engine::LogLevel level : {engine::LogLevel::Debug, engine::LogLevel::Info, engine::LogLevel::Warning}) {
        // Wants must give the same answer that WriteForSystem acts on: for a switched-off system
        // everything below Error is refused.
        EXPECT_FALSE(engine::Log::Wants(5, level));
        engine::Log::WriteForSystem(5, level, engine::LogType::Log, "dropped");
    }
    EXPECT_TRUE(engine::Log::Wants(5, engine::LogLevel::Error));
    engine::Log::WriteForSystem(5, engine::LogLevel::Error, engine::LogType::Error, "failure");
    engine::Log::WriteForSystem(6, engine::LogLevel::Info, engine::LogType::Log, "other system");
    engine::Log::Message("plain");
    // Numbers outside the switch range are always on, and switching them does nothing.
    engine::Log::SetSystemEnabled(-1, false);
    engine::Log::SetSystemEnabled(engine::Log::MAX_SYSTEMS, false);
    EXPECT_TRUE(engine::Log::IsSystemEnabled(-1));
    EXPECT_TRUE(engine::Log::IsSystemEnabled(engine::Log::MAX_SYSTEMS));
    engine::Log::SetSystemEnabled(5, true);
    engine::Log::WriteForSystem(5, engine::LogLevel::Info, engine::LogType::Log, "back on");
    engine::Log::Unsubscribe(id);

    // Three dropped writes leave four records: the error from the silenced system, the one from
    // system 6, the plain message, and the one after system 5 is back on.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].message, "failure");
    EXPECT_EQ(seen[0].system, 5);
    EXPECT_EQ(seen[1].message, "other system");
    EXPECT_EQ(seen[1].system, 6);
    EXPECT_EQ(seen[2].message, "plain");
    // A message without a system carries -1, which lies outside the switch range, so no switch can
    // silence it.
    EXPECT_EQ(seen[2].system, -1);
    EXPECT_EQ(seen[3].message, "back on");
}

TEST(EngineLog, SystemSwitchesAreIndependentAcrossTheWholeRange) {
    testing_log_switch::Guard guard;
    // Steps of seven scatter the disabled systems over the range (0, 7, 14 and so on), so a switch
    // that also changed a neighbour would show up in the full scan below.
    for (int s = 0; s < engine::Log::MAX_SYSTEMS; s += 7) {
        engine::Log::SetSystemEnabled(s, false);
    }
    for (int s = 0; s < engine::Log::MAX_SYSTEMS; ++s) {
        EXPECT_EQ(engine::Log::IsSystemEnabled(s), s % 7 != 0) << s;
    }
}
