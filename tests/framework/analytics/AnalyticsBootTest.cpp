// Analytics in the real boot scene: the bootstrap makes the sender and the record manager, records the
// first boot's device, runs the pause, resume and quit sequences in order, and the framework's call
// sites (bank, stage progress, pop-ups, the audio and haptics switches, the use statistics) send what
// they should.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

#include "engine/prefs/Prefs.h"
#include "framework/analytics/AnalyticsHandler.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsSettings.h"
#include "framework/analytics/Schemas/OpenSchema.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/CoreEvents.h"
#include "framework/core/Stats/UseStatsManager.h"
#include "framework/core/Umbrella.h"
#include "framework/core/UserInterface/PopUpSettings.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/GameProgressManager.h"
#include "framework/gameplay/SimpleBank.h"
#include "tests/framework/analytics/Recorders.h"
#include "tests/framework/core/UI/CoreUIBoot.h"

namespace {

using ZBAnalytics::Analytics::AnalyticsManager;
using ZBCore::SaveData::JsonMap;
using ZBUserInterface::PopUpSettings;

// Runs against the booted scene with recorders registered beside the bootstrap's own providers.
// Events land in m_events and records in m_records, while both recorders and the four core event
// handlers also report to Note. m_journal therefore holds a single order across the sender, the
// record manager and the core events, which the separate lists could not show.
class AnalyticsBoot : public coreui_test::CoreUIBoot {
protected:
    static constexpr int64_t START_TIME_MS = 1700000000000;

    // The clock and the statics are set before the base boots the scene, so the bootstrap starts
    // with no session left over from an earlier test and reads the fake time from its first use.
    void SetUp() override {
        s_now = START_TIME_MS;
        // The function captures nothing and reads the static at each call, so a test moves time
        // just by adding to s_now.
        ZBCore::Stats::UseStatsManager::SetClock([] { return s_now; });
        AnalyticsManager::SESSION_ID.clear();
        AnalyticsManager::PREVIOUS_SESSION_START_TIME = 0;
        AnalyticsManager::PREVIOUS_SESSION_END_TIME = 0;
        ZBAnalytics::Analytics::OpenSchema::s_jointKeys.clear();
        ZBAnalytics::Analytics::AnalyticsSettings::Reset();
        CoreUIBoot::SetUp();
        // Has to follow the boot, because the recorders are registered on the bootstrap's own
        // sender and manager. Anything sent before this point is not recorded.
        Attach();
    }
    // The core events are static and their handlers capture this fixture, so the handlers come off
    // before the base tears the scene down. The clock is put back last, so that the base's
    // teardown still reads the fake time.
    void TearDown() override {
        Detach();
        CoreUIBoot::TearDown();
        ZBCore::Stats::UseStatsManager::SetClock({});
    }
    // Recorders on the bootstrap's sender and record manager, and on the core's pause and quit events.
    void Attach() {
        ZBCore::Bootstrap* boot = ZBCore::Bootstrap::Instance();
        ASSERT_NE(boot, nullptr);
        // The sender takes ownership of the recorder, which writes into this fixture's m_events.
        // The fixture keeps no pointer to it.
        boot->analyticsHandler()->RegisterProvider(std::make_unique<testing_analytics::RecordingProvider>(
            m_events, "Recording", [this](const std::string& line) { Note(line); }));
        boot->analyticsManager()->RegisterProvider(std::make_unique<testing_analytics::RecordingRecords>(
            m_records, [this](const std::string& line) { Note(line); }));
        // Each id is kept at a fixed index, and Detach pairs the same index with the same event,
        // so a new subscription needs a line in both methods.
        m_ids[0] = ZBCore::CoreEvents::HighPriorityPause.Subscribe(
            [this](bool paused) { Note(fmt::format("high pause {}", paused)); });
        m_ids[1] = ZBCore::CoreEvents::LowPriorityPause.Subscribe(
            [this](bool paused) { Note(fmt::format("low pause {}", paused)); });
        m_ids[2] = ZBCore::CoreEvents::HighPriorityQuit.Subscribe([this] { Note("high quit"); });
        m_ids[3] = ZBCore::CoreEvents::LowPriorityQuit.Subscribe([this] { Note("low quit"); });
    }
    // Takes off only the event subscriptions. The recorders belong to the bootstrap's sender and
    // manager, so after a restart Attach has to register new ones.
    void Detach() {
        ZBCore::CoreEvents::HighPriorityPause.Unsubscribe(m_ids[0]);
        ZBCore::CoreEvents::LowPriorityPause.Unsubscribe(m_ids[1]);
        ZBCore::CoreEvents::HighPriorityQuit.Unsubscribe(m_ids[2]);
        ZBCore::CoreEvents::LowPriorityQuit.Unsubscribe(m_ids[3]);
    }
    // A journal line, with whether the save store has written the gameplay bucket by then.
    void Note(const std::string& line) {
        // The mark tests whether the key exists, not whether this step wrote it. Once the bucket
        // is written, each later line carries "[saved]" until a test deletes the key.
        m_journal.push_back(line + (engine::Prefs::HasKey("BUCKET_GAMEPLAYSUBMODULE") ? " [saved]" : ""));
    }
    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (const JsonMap& r : m_records) {
            types.push_back(*r.Find("event_info_type")->AsString());
        }
        return types;
    }
    // Returns pointers into m_records, in the order of recording. Adding a record can move the
    // vector's elements and clearing it destroys them, so the result describes only the moment of
    // the call.
    std::vector<const JsonMap*> OfType(const std::string& type) const {
        std::vector<const JsonMap*> found;
        for (const JsonMap& r : m_records) {
            if (*r.Find("event_info_type")->AsString() == type) {
                found.push_back(&r);
            }
        }
        return found;
    }
    static std::string Text(const JsonMap& r, const char* key) {
        const auto* v = r.Find(key);
        return v != nullptr && v->AsString() != nullptr ? *v->AsString() : "<none>";
    }
    // Tries the 64-bit value first and then the 32-bit one, so a test need not know which width a
    // record used. In a failed comparison -999 means that the key is missing and -998 that its
    // value is not an integer.
    static int64_t Number(const JsonMap& r, const char* key) {
        const auto* v = r.Find(key);
        if (v == nullptr) {
            return -999;
        }
        return v->AsInt64() != nullptr ? *v->AsInt64() : (v->AsInt32() != nullptr ? *v->AsInt32() : -998);
    }

    static inline int64_t s_now = START_TIME_MS;
    std::vector<testing_analytics::Received> m_events;
    std::vector<JsonMap> m_records;
    std::vector<std::string> m_journal;
    int m_ids[4] = {};
};

TEST_F(AnalyticsBoot, TheHubReachesTheBootstrapsSenderAndRecordManager) {
    ZBCore::AnalyticsAccess* access = ZBCore::Umbrella::Instance().Analytics();
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->GetAnalyticsHandler(), ZBCore::Bootstrap::Instance()->analyticsHandler());
    EXPECT_EQ(access->GetAnalyticsManager(), ZBCore::Bootstrap::Instance()->analyticsManager());
    ASSERT_EQ(access->GetAnalyticsHandler()->Providers().size(), 4u); // the three and the recorder
    EXPECT_EQ(access->GetAnalyticsManager()->Providers().size(), 2u); // the poster and the recorder
    EXPECT_EQ(AnalyticsManager::GetGameSessionID().size(), 32u);
    // No frame is stepped in this test, so the recorder is expected to hold just these four calls,
    // and the indexes below follow their order.
    access->SendEvent("one");
    access->SendEvent("two", "n", 2);
    access->SendEvent("three", {ZBAnalytics::Analytics::Param("a", "x-y")});
    access->SendProgressionEvent(1, 0, ZBAnalytics::Analytics::ProgressPhase::LEVEL_PROGRESS,
                                 ZBAnalytics::Analytics::ProgressState::START);
    ASSERT_EQ(m_events.size(), 4u);
    EXPECT_EQ(m_events[3].name, "progression 1");
    // "x-y" arrives as "x_y", which shows that an event sent through the hub still passes the
    // sender's filter.
    EXPECT_EQ(*m_events[2].parameters.Find("a")->AsString(), "x_y");
}

TEST_F(AnalyticsBoot, PlayerCreatedOnTheFirstBootOnly) {
    Frames(2);
    ASSERT_EQ(OfType("player_created").size(), 1u);
    const JsonMap& created = *OfType("player_created")[0];
    EXPECT_EQ(Text(created, "game_device_platform"), "android");
    EXPECT_EQ(Text(created, "game_segment_id"), "");
    EXPECT_EQ(created.Find("game_device_country"), nullptr);
    EXPECT_NE(created.Find("game_device_screen_size"), nullptr);
    // Attach overwrites m_ids, so the old subscriptions have to come off first; afterwards their
    // ids would be lost. The records are cleared as well, or the first boot's player_created would
    // still be found after the second.
    Detach();
    Restart();
    m_records.clear();
    Attach();
    Frames(2);
    EXPECT_TRUE(OfType("player_created").empty());
}

TEST_F(AnalyticsBoot, PauseResumeAndQuitRunInOrder) {
    Frames(2);
    ZBCore::Zorbel::SetInt("best_score", 3); // a dirty gameplay bucket, to see when the store writes
    // Five seconds are well above the 1001 milliseconds a session needs, so the pause below sends
    // session_length. Without this step that line would be missing from the journal.
    s_now += 5000;
    m_journal.clear();
    world().SendApplicationPause(true);
    // The store writes after the analytics steps and before the low-priority event.
    EXPECT_EQ(m_journal,
              (std::vector<std::string>{"suspend true", "high pause true", "event session_length", "sender flush",
                                        "record app_session", "records flush", "low pause true [saved]"}));
    m_journal.clear();
    // Removes the key the pause has just written, so that a "[saved]" mark or a found key after
    // the resume could only come from a new write.
    engine::Prefs::DeleteKey("BUCKET_GAMEPLAYSUBMODULE");
    world().SendApplicationPause(false);
    EXPECT_EQ(m_journal,
              (std::vector<std::string>{"suspend false", "high pause false", "record app_session", "low pause false"}));
    EXPECT_EQ(Text(m_records.back(), "app_action_context"), "STARTED");
    EXPECT_FALSE(engine::Prefs::HasKey("BUCKET_GAMEPLAYSUBMODULE")); // resuming writes nothing

    // Changes the score again so that the quit has something to write. The key was deleted above,
    // which is why the first two lines of the quit carry no mark.
    ZBCore::Zorbel::SetInt("best_score", 4);
    m_journal.clear();
    world().SendApplicationQuit();
    // At quit the store writes before the flushes.
    EXPECT_EQ(m_journal,
              (std::vector<std::string>{"suspend true", "high quit", "sender flush [saved]", "records flush [saved]",
                                        "records quit [saved]", "low quit [saved]"}));
}

TEST_F(AnalyticsBoot, SessionLengthAfterAtLeast1001Milliseconds) {
    Frames(2);
    // One millisecond short of the limit: a session of exactly 1000 sends nothing. The resume that
    // follows starts the next session at START_TIME_MS + 1000, the start time expected further
    // down.
    s_now += 1000;
    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    EXPECT_TRUE(
        std::none_of(m_events.begin(), m_events.end(), [](const auto& e) { return e.name == "session_length"; }));

    // The second session runs from +1000 to +2001, which makes 1001 milliseconds, the shortest
    // length that is sent.
    s_now += 1001;
    world().SendApplicationPause(true);
    ASSERT_EQ(m_events.back().name, "session_length");
    const auto& p = m_events.back().parameters;
    // Collects the keys so that the first four can be compared with their order. Keys after those
    // are left open, apart from pop_up_name, which must be absent.
    std::vector<std::string> keys;
    for (const auto& [key, value] : p) {
        keys.push_back(key);
    }
    // No pop-up is open: no "pop_up_name".
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
              (std::vector<std::string>{"start_time", "end_time", "session_length", "ad_showing"}));
    EXPECT_EQ(p.Find("pop_up_name"), nullptr);
    EXPECT_EQ(*p.Find("start_time")->AsInt64(), START_TIME_MS + 1000);
    EXPECT_EQ(*p.Find("end_time")->AsInt64(), START_TIME_MS + 2001);
    EXPECT_EQ(*p.Find("session_length")->AsInt64(), 1001);
    EXPECT_EQ(*p.Find("ad_showing")->AsBool(), false);
    world().SendApplicationPause(false);

    // With the settings pop-up open, its object's name (filtered) is the pop-up's.
    PopUpSettings* popUp = ZBCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME);
    ASSERT_NE(popUp, nullptr);
    Frames(5);
    // The resume above began a new session, so the time has to move past the limit again before a
    // pause sends another event.
    s_now += 5000;
    world().SendApplicationPause(true);
    ASSERT_EQ(m_events.back().name, "session_length");
    ASSERT_NE(m_events.back().parameters.Find("pop_up_name"), nullptr);
    // The expected text comes from the same filter the sender uses, so the check does not depend
    // on how the object is named.
    EXPECT_EQ(*m_events.back().parameters.Find("pop_up_name")->AsString(),
              *ZBAnalytics::Analytics::AnalyticsHandler::Filter(popUp->gameObject().name()).AsString());
}

TEST_F(AnalyticsBoot, BankTransactions) {
    Frames(2);
    // The boot's own records, such as player_created, arrive during the first two frames. They are
    // dropped here so that what follows belongs to this test's calls.
    m_records.clear();
    ZBGameplay::SimpleBank* bank = ZBGameplay::SimpleBank::Instance();
    ASSERT_NE(bank, nullptr);
    bank->OverrideMoney(100);
    bank->AddMoney(25, "verdict");
    bank->AddMoney(0, "verdict");       // nothing to record
    bank->AddMoney(-5, "correction");   // nor for a negative amount
    bank->AddMoney(5, std::nullopt);    // nor without a reason
    // The balance is 125 at this point, so a price of 1000 cannot be met and takes nothing. The
    // purchase of 20 then leaves 105 and is recorded as an adjustment of -20.
    EXPECT_FALSE(bank->Purchase(1000)); // refused: no record
    EXPECT_TRUE(bank->Purchase(20));
    // Fetched after the last bank call, so no later record can move what these pointers refer to.
    const auto transactions = OfType("currency_transaction");
    ASSERT_EQ(transactions.size(), 3u);
    // 100, +25 = 125, −5 = 120 (not recorded), +5 = 125 (not recorded), −20 = 105.
    const std::tuple<int64_t, int64_t, const char*> expected[] = {
        {100, 100, "override"}, {25, 125, "verdict"}, {-20, 105, "purchase"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Text(*transactions[i], "game_currency_type"), "soft_currency");
        EXPECT_EQ(Number(*transactions[i], "game_currency_adjustment"), std::get<0>(expected[i]));
        EXPECT_EQ(Number(*transactions[i], "game_currency_balance"), std::get<1>(expected[i]));
        EXPECT_EQ(Text(*transactions[i], "game_currency_context"), std::get<2>(expected[i]));
    }
    EXPECT_EQ(bank->Money(), 105);
}

TEST_F(AnalyticsBoot, StageProgressRecordsFollowTheProgressionEvents) {
    Frames(2);
    m_records.clear();
    ZBGameplay::GameProgressManager* progress = ZBGameplay::GameProgressManager::Instance();
    ASSERT_NE(progress, nullptr);
    // The two overrides make no record of their own, since only three records are expected from
    // the five calls.
    progress->OverrideLevel(4);
    progress->OverrideStage(0);
    progress->StartStage();
    // The completion is recorded with the level just finished and only then moves on: start and
    // complete both carry level 4, stage 0, and the failure after them carries level 5, stage 0.
    progress->CompleteStage(1, -1);
    progress->FailStage(3);
    const auto records = OfType("game_level_progress");
    ASSERT_EQ(records.size(), 3u);
    const std::tuple<int64_t, int64_t, const char*> expected[] = {{4, 0, "start"}, {4, 0, "complete"}, {5, 0, "fail"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Number(*records[i], "game_level_value"), std::get<0>(expected[i]));
        EXPECT_EQ(Number(*records[i], "game_stage_value"), std::get<1>(expected[i]));
        EXPECT_EQ(Text(*records[i], "game_stage_context"), std::get<2>(expected[i]));
    }
}

TEST_F(AnalyticsBoot, SettingsPopUpRecordIsKeyedAndClosedWithItsCloseType) {
    Frames(2);
    m_records.clear();
    AnalyticsManager* manager = ZBCore::Bootstrap::Instance()->analyticsManager();
    PopUpSettings* popUp = ZBCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME);
    ASSERT_NE(popUp, nullptr);
    // Gives the pop-up a few frames to open and start its record, which the manager counts as open
    // but does not yet hand to the providers.
    Frames(5);
    EXPECT_TRUE(popUp->HasSchema());
    EXPECT_EQ(manager->OpenCount(), 1u);
    EXPECT_TRUE(OfType("player_popup").empty()); // held open until it closes
    popUp->OnClosePressed();                     // the pop-up's own close: no close type
    // Enough frames for the close to finish; the record is delivered by then and leaves the
    // manager's open count at zero.
    Frames(30);
    ASSERT_EQ(OfType("player_popup").size(), 1u);
    const JsonMap& first = *OfType("player_popup")[0];
    EXPECT_EQ(Text(first, "app_action_type"), "PopUpSettings");
    // Without a close type the key is left out, not written as an empty text.
    EXPECT_EQ(first.Find("app_action_context"), nullptr);
    // The join id is still listed under the pop-up's type name after the close; at() would throw
    // if it were gone.
    EXPECT_EQ(Text(first, "event_join_id"), ZBAnalytics::Analytics::OpenSchema::s_jointKeys.at("PopUpSettings"));
    EXPECT_EQ(manager->OpenCount(), 0u);

    // A close button bound to the base's handler marks "Close".
    popUp = ZBCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME);
    ASSERT_NE(popUp, nullptr);
    Frames(5);
    popUp->OnClosedPopUpPressed();
    Frames(30);
    // The records were not cleared in between, so this pop-up's record is the second of its type.
    ASSERT_EQ(OfType("player_popup").size(), 2u);
    EXPECT_EQ(Text(*OfType("player_popup")[1], "app_action_context"), "Close");
    // A new pop-up is a new instance: a new join id.
    EXPECT_NE(Text(*OfType("player_popup")[1], "event_join_id"), Text(first, "event_join_id"));
}

TEST_F(AnalyticsBoot, AudioAndHapticsSwitchesRecordTheirToggles) {
    Frames(2);
    m_records.clear();
    ZBCore::Umbrella::Instance().Audio()->SetSFXEnabled(false);
    ZBCore::Umbrella::Instance().Audio()->SetMusicEnabled(true);
    ZBCore::Umbrella::Instance().Haptics()->SetEnabled(false);
    ZBCore::Umbrella::Instance().Haptics()->SetEnabled(false); // the same value still records
    // Each call gives one record, in call order, with the switch named in the context and its new
    // state as 1 or 0. Comparing by index therefore checks the order too.
    const auto toggles = OfType("player_interaction");
    ASSERT_EQ(toggles.size(), 4u);
    const std::pair<const char*, int64_t> expected[] = {
        {"Audio SFX", 0}, {"Audio Music", 1}, {"Haptics", 0}, {"Haptics", 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(*toggles[i], "app_action_context"), expected[i].first);
        EXPECT_EQ(Text(*toggles[i], "app_action_type"), "TOGGLED");
        EXPECT_EQ(Number(*toggles[i], "app_action_value"), expected[i].second);
    }
}

} // namespace
