/*
 * Checks the usage counters that are kept in the save store: boots, sessions, plays, install time
 * and versions. Tests boot a small scene, move the fixture's clock by hand and send pause messages
 * to the world, where a pause ends a session and a resume starts the next. Restart then shows
 * which values carry over and which begin again. Times are in milliseconds, counted from
 * START_TIME_MS.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "framework/core/Bootstrap.h"
#include "framework/core/Zorbel.h"
#include "tests/framework/core/BootFixture.h"

using testing_services::BootFixture;
using ZBCore::Stats::UseStatsManager;

class CoreUseStats : public BootFixture {
protected:
    void Boot() {
        WriteScene("Boot", BootScene("", {}));
        StartWorld("Boot");
    }
    // Both accessors go through the current Bootstrap on each call, so they still work after
    // Restart has replaced it. Do not keep the reference across a restart.
    UseStatsManager& stats() { return *ZBCore::Bootstrap::Instance()->useStatsManager(); }
    ZBCore::SaveData::SaveDataManager& store() { return *ZBCore::Bootstrap::Instance()->saveDataManager(); }
};

TEST_F(CoreUseStats, CountsBootsAndKeepsTheInstallAcrossRestarts) {
    Boot();
    EXPECT_EQ(stats().GetNumberOfBoots(), 1);
    EXPECT_EQ(stats().GetNumberOfBootsThisVersion(), 0); // the first boot of a version counts 0
    EXPECT_EQ(stats().GetInstallTime(), START_TIME_MS);
    EXPECT_EQ(store().GetString("current_install_version", {}, ""), "0.0.1.0");
    EXPECT_EQ(store().GetString("original_install_version", {}, ""), "0.0.1.0");
    EXPECT_FALSE(stats().GetHasBeenUpdated());
    EXPECT_EQ(stats().GetNumberOfSessions(), 0); // starting is not a return from the background

    // A full day passes between the runs, so a second boot that wrote the install time again would
    // show up below.
    AdvanceClock(24LL * 3600 * 1000);
    Restart("Boot");
    EXPECT_EQ(stats().GetNumberOfBoots(), 2);
    EXPECT_EQ(stats().GetNumberOfBootsThisVersion(), 1);
    EXPECT_EQ(stats().GetInstallTime(), START_TIME_MS);
    EXPECT_EQ(stats().GetTimeSinceInstallTime(), 24LL * 3600 * 1000);
}

TEST_F(CoreUseStats, NewVersionResetsItsCountsAndReportsTheUpdate) {
    Boot();
    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    store().SetString("current_install_version", {}, "0.0.0.9");
    store().SetString("original_install_version", {}, "0.0.0.9");
    Restart("Boot");
    EXPECT_EQ(stats().GetNumberOfBoots(), 2);
    EXPECT_EQ(stats().GetNumberOfBootsThisVersion(), 0);
    EXPECT_EQ(stats().GetNumberOfSessions(), 1);
    EXPECT_EQ(stats().GetNumberOfSessionsThisVersion(), 0);
    EXPECT_EQ(store().GetString("current_install_version", {}, ""), "0.0.1.0");
    EXPECT_EQ(store().GetString("original_install_version", {}, ""), "0.0.0.9");
    EXPECT_TRUE(stats().GetHasBeenUpdated());
}

TEST_F(CoreUseStats, PausesAccumulateFinishedSessions) {
    Boot();
    AdvanceClock(30000);
    world().SendApplicationPause(true);
    // The pause writes the finished session to the store. The default of -1 tells a missing entry
    // from a stored zero.
    EXPECT_EQ(store().GetLong("accumulative_session_time", {}, -1), 30000);
    EXPECT_EQ(stats().GetLastSessionFinishedTimeStamp(), START_TIME_MS + 30000);

    AdvanceClock(60000); // time in the background is not session time
    world().SendApplicationPause(false);
    EXPECT_EQ(stats().GetSessionStartTime(), START_TIME_MS + 90000);
    AdvanceClock(10000);
    // The getter adds the running session to the stored time: 30000 + 10000. The store itself gets
    // the new total at the next pause.
    EXPECT_EQ(stats().GetAccumulativeSessionTime(), 40000);
    world().SendApplicationPause(true);
    EXPECT_EQ(store().GetLong("accumulative_session_time", {}, -1), 40000);
    EXPECT_EQ(stats().GetNumberOfSessions(), 1);
    EXPECT_EQ(stats().GetNumberOfSessionsThisVersion(), 1);

    // The accumulated time is saved with the rest and carries over to the next run.
    Restart("Boot");
    EXPECT_EQ(stats().GetAccumulativeSessionTime(), 40000);
}

TEST_F(CoreUseStats, SecondsAreTruncated) {
    struct Case {
        int64_t ms;
        int64_t seconds;
    };
    for (const Case c : {Case{0, 0}, Case{999, 0}, Case{1000, 1}, Case{1999, 1}, Case{2000, 2}, Case{61999, 61}}) {
        // Its session starts when it is constructed, so it has to be made before the clock moves.
        // For 1999 ms the result is 1, not 2.
        UseStatsManager local; // no save store: only the running session counts
        AdvanceClock(c.ms);
        EXPECT_EQ(local.GetAccumulativeSessionTimeSeconds(), c.seconds) << c.ms;
    }
}

TEST_F(CoreUseStats, PlaysCountPerBootAndInTotal) {
    Boot();
    ZBCore::Zorbel::RecordNewPlay();
    ZBCore::Zorbel::RecordNewPlay();
    EXPECT_EQ(stats().GetNumberOfPlaysThisBoot(), 2);
    EXPECT_EQ(stats().GetTotalNumberOfPlays(), 2);
    Restart("Boot");
    EXPECT_EQ(stats().GetNumberOfPlaysThisBoot(), 0);
    ZBCore::Zorbel::RecordNewPlay();
    // The two plays of the first run were saved, so the total goes on to 3 while the count for
    // this boot starts from 0.
    EXPECT_EQ(stats().GetTotalNumberOfPlays(), 3);
}

TEST_F(CoreUseStats, DayCountsUseLocalTime) {
    const char* previous = std::getenv("TZ");
    // Copied because changing the variable may invalidate the pointer that getenv returned. The
    // pointer is later compared with null, to tell an unset variable from an empty one.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Boot(); // installed 2023-11-14 22:13:20 UTC
    struct Case {
        int64_t afterMs;
        int32_t days;
        int32_t calendarDays;
    };
    const int64_t hour = 3600LL * 1000;
    int64_t elapsed = 0;
    // Full days count blocks of 24 hours, and calendar days count midnights passed. Two hours
    // after 22:13:20 it is 00:13:20 on the 15th, so 0 and 1; after 36 hours it is 10:13:20 on the
    // 16th, so 1 and 2.
    for (const Case c :
         {Case{0, 0, 0}, Case{2 * hour, 0, 1}, Case{24 * hour, 1, 1}, Case{36 * hour, 1, 2}, Case{48 * hour, 2, 2}}) {
        // AdvanceClock takes a step, while the table gives times since the install, so going from
        // 24 to 36 hours advances by 12.
        AdvanceClock(c.afterMs - elapsed);
        elapsed = c.afterMs;
        EXPECT_EQ(stats().NumberOfDaysSinceInstall(), c.days) << c.afterMs;
        EXPECT_EQ(stats().NumberOfDaysSinceInstallIgnoringTime(), c.calendarDays) << c.afterMs;
    }
    if (previous != nullptr) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}
