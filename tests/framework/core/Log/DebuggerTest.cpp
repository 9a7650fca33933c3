// The core log: the 46 systems by name and number, the switches, the "NAME :: " prefix, and that a
// switched-off system's message is never formatted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Log/Debugger.h"
#include "tests/common/LogCapture.h"

namespace {

using ZBCore::Debugger;
using ZBCore::LogSystem;

// Scope guard for the logging switches, which are static and outlast a test. It also runs when an
// ASSERT returns early. Declared before the LogCapture, it is destroyed after it.
struct AllOnAfterwards {
    ~AllOnAfterwards() { Debugger::EnableAllLogging(); }
};

// Counts how often it is formatted.
struct Counted {
    // A pointer, so that the formatter can count through the const reference it receives.
    int* count;
};

} // namespace

// Inherits parsing from the string_view formatter, so a plain {} works. The specialisation has to
// stand before the first log call that formats a Counted.
template <> struct fmt::formatter<Counted> : fmt::formatter<std::string_view> {
    auto format(const Counted& c, fmt::format_context& ctx) const {
        ++*c.count;
        return fmt::formatter<std::string_view>::format("counted", ctx);
    }
};

TEST(CoreDebugger, SystemsHaveTheirNamesAndNumbers) {
    const std::vector<std::pair<int, const char*>> table = {
        {0, "SERVER"},         {1, "OS_MESSAGES"},    {6, "ANALYTICS"},       {8, "AUDIO"},
        {9, "SCREEN_MANAGER"}, {10, "POPUP_MANAGER"}, {13, "UIIMAGE_PICKER"}, {15, "CORE"},
        {27, "SAVE_DATA"},     {33, "XPSYSTEM"},      {39, "HAPTICS"},        {45, "ANALYTICS_V2"},
    };
    for (const auto& [number, name] : table) {
        EXPECT_STREQ(ZBCore::LogSystemName(static_cast<LogSystem>(number)), name);
        // Checked with ASSERT because the next line dereferences the result.
        ASSERT_TRUE(ZBCore::ParseLogSystem(name).has_value()) << name;
        EXPECT_EQ(static_cast<int>(*ZBCore::ParseLogSystem(name)), number);
    }
    // MAX_SYSTEMS is the count and not a system: valid numbers run from 0 to 45.
    EXPECT_EQ(static_cast<int>(LogSystem::MAX_SYSTEMS), 46);
    // Every number has a distinct name that parses back to it.
    for (int i = 0; i < 46; ++i) {
        const char* name = ZBCore::LogSystemName(static_cast<LogSystem>(i));
        ASSERT_NE(std::string(name), "") << i;
        // The round trip also proves the names distinct. If two numbers shared a name, it could
        // parse back to only one of them.
        EXPECT_EQ(ZBCore::ParseLogSystem(name), static_cast<LogSystem>(i));
    }
    // Matching is exact: lower case, a trailing space and the name of the count itself are all
    // refused.
    for (const char* bad : {"", "audio", "AUDIO ", "MAX_SYSTEMS", "NOT_A_SYSTEM"}) {
        EXPECT_FALSE(ZBCore::ParseLogSystem(bad).has_value()) << bad;
    }
    EXPECT_STREQ(ZBCore::LogSystemName(static_cast<LogSystem>(77)), "");
}

TEST(CoreDebugger, MessagesCarryTheirSystemAndASwitchedOffSystemIsSilentButForErrors) {
    AllOnAfterwards restore;
    testing_common::LogCapture log;
    ZB_LOG(LogSystem::AUDIO, "PlaySFX({}) channel {}", "ButtonPositive", 2);
    Debugger::SetLoggingEnabled(false, LogSystem::AUDIO);
    EXPECT_FALSE(Debugger::IsLoggingEnabled(LogSystem::AUDIO));
    EXPECT_TRUE(Debugger::IsLoggingEnabled(LogSystem::HAPTICS));
    // Tries each way to log below error level, three macros and the plain call, since each has to
    // respect the switch.
    ZB_LOG(LogSystem::AUDIO, "hidden {}", 1);
    ZB_LOG_DEBUG(LogSystem::AUDIO, "hidden {}", 2);
    ZB_LOG_WARNING(LogSystem::AUDIO, "hidden {}", 3);
    Debugger::Log(LogSystem::AUDIO, "hidden 4");
    ZB_LOG_ERROR(LogSystem::AUDIO, "mixer {} missing", "SFX");
    ZB_LOG_WARNING(LogSystem::HAPTICS, "still {}", "here");
    Debugger::SetLoggingEnabled(true, LogSystem::AUDIO);
    Debugger::Write(LogSystem::AUDIO, engine::LogLevel::Info, [] { return std::string("made late"); });

    // Four records remain: the line before the switch went off, the error that passes in spite of
    // it, the HAPTICS warning and the line made after switching on again.
    ASSERT_EQ(log.records().size(), 4u);
    EXPECT_EQ(log.records()[0].message, "AUDIO :: PlaySFX(ButtonPositive) channel 2");
    EXPECT_EQ(log.records()[0].system, 8);
    EXPECT_EQ(log.records()[0].type, engine::LogType::Log);
    EXPECT_EQ(log.records()[1].message, "AUDIO :: mixer SFX missing");
    EXPECT_EQ(log.records()[1].type, engine::LogType::Error);
    EXPECT_EQ(log.records()[2].message, "HAPTICS :: still here");
    EXPECT_EQ(log.records()[2].type, engine::LogType::Warning);
    EXPECT_EQ(log.records()[2].system, 39);
    EXPECT_EQ(log.records()[3].message, "AUDIO :: made late");
}

TEST(CoreDebugger, ASwitchedOffSystemFormatsNothing) {
    AllOnAfterwards restore;
    testing_common::LogCapture log;
    int formatted = 0;
    int made = 0;
    Debugger::SetLoggingEnabled(false, LogSystem::SAVE_DATA);
    for (int i = 0; i < 100; ++i) {
        ZB_LOG(LogSystem::SAVE_DATA, "value {}", Counted{&formatted});
        // The message comes from a callable, so a switched-off system can skip building the string
        // and not merely drop it.
        Debugger::Write(LogSystem::SAVE_DATA, engine::LogLevel::Debug, [&] {
            ++made;
            return std::string("x");
        });
    }
    EXPECT_EQ(formatted, 0);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(log.records().empty());
    // The counterpart to the zeros above: with the system on, the same line is formatted exactly
    // once, which shows that the counter does work.
    Debugger::SetLoggingEnabled(true, LogSystem::SAVE_DATA);
    ZB_LOG(LogSystem::SAVE_DATA, "value {}", Counted{&formatted});
    EXPECT_EQ(formatted, 1);
    EXPECT_TRUE(log.Has("SAVE_DATA :: value counted"));
}

TEST(CoreDebugger, TheCountAndNumbersOutsideTheListSwitchNothing) {
    AllOnAfterwards restore;
    // 46 and 63 name no system, so neither call may change a real switch, for instance by wrapping
    // onto a valid number.
    Debugger::SetLoggingEnabled(false, LogSystem::MAX_SYSTEMS);
    Debugger::SetLoggingEnabled(false, static_cast<LogSystem>(63));
    for (int i = 0; i < 46; ++i) {
        EXPECT_TRUE(Debugger::IsLoggingEnabled(static_cast<LogSystem>(i))) << i;
    }
    // Asks the engine log directly, because number 63 lies outside the core's list and must not
    // have been switched there either.
    EXPECT_TRUE(engine::Log::IsSystemEnabled(63));
    for (int i = 0; i < 46; ++i) {
        Debugger::SetLoggingEnabled(false, static_cast<LogSystem>(i));
    }
    // Starts with all 46 systems off, so a system that this call missed would show up by its
    // number.
    Debugger::EnableAllLogging();
    for (int i = 0; i < 46; ++i) {
        EXPECT_TRUE(Debugger::IsLoggingEnabled(static_cast<LogSystem>(i))) << i;
    }
}
