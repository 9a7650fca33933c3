// The record manager: install once, session ids, open records by type and key, the offer counter.

#include <gtest/gtest.h>

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/Schemas/Params.h"
#include "framework/analytics/Schemas/PlayerPopupSchema.h"
#include "framework/analytics/Schemas/ProgressionSchema.h"
#include "framework/analytics/Schemas/RewardAdOfferedSchema.h"
#include "framework/analytics/Schemas/SessionSchema.h"
#include "framework/core/AnalyticsAccess.h"
#include "framework/core/Umbrella.h"
#include "tests/framework/analytics/AnalyticsFixture.h"
#include "tests/framework/analytics/Recorders.h"

namespace {

using namespace ZBAnalytics::Analytics;
using ZBCore::SaveData::JsonMap;

using testing_analytics::RecordingRecords;

// Drives an AnalyticsManager with recording providers in place of real ones. Each provider made by
// Add writes to the same m_records, which belongs to the fixture and not to a manager. Tests can
// therefore read what was sent, in order, even after the manager that sent it is gone.
class AnalyticsRecordManager : public testing_analytics::AnalyticsTest {
protected:
    // Moves ownership of the new provider to the manager and returns a reference to it. The
    // reference is taken before the move, because the unique_ptr is empty afterwards. It stays
    // usable only as long as the manager keeps the provider.
    RecordingRecords& Add(AnalyticsManager& manager) {
        auto provider = std::make_unique<RecordingRecords>(m_records);
        RecordingRecords& ref = *provider;
        manager.RegisterProvider(std::move(provider));
        return ref;
    }
    // Reduces the records to their event_info_type values in sending order. The record must hold
    // that field as a string, since the result of Find is dereferenced without a check.
    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (const JsonMap& r : m_records) {
            types.push_back(*r.Find("event_info_type")->AsString());
        }
        return types;
    }
    std::vector<JsonMap> m_records;
};

TEST_F(AnalyticsRecordManager, PlayerInstallIsSentOnceAcrossRuns) {
    {
        AnalyticsManager manager;
        Add(manager);
        manager.TrySendPlayerInstallEvent();
        // A repeat within one run: the same manager must not send a second record.
        manager.TrySendPlayerInstallEvent();
    }
    // The next manager starts with a reopened store, so only the saved flag can tell it that the
    // install was already sent.
    RestartStore();
    {
        AnalyticsManager manager;
        Add(manager);
        manager.TrySendPlayerInstallEvent();
    }
    // Three calls on two managers leave one record, because m_records spans both blocks.
    EXPECT_EQ(Types(), std::vector<std::string>{"player_install"});
    EXPECT_TRUE(m_store->GetBool("sent_player_install_event", {}, false));
}

TEST_F(AnalyticsRecordManager, SessionIdKeptWithinTwoMinutesRenewedAfter) {
    // No provider is registered here: the session id is static state, read through the class, and
    // can be checked without any records.
    AnalyticsManager manager;
    manager.TryGenerateNewSessionID(false);
    const std::string first = AnalyticsManager::GetGameSessionID();
    // The id is 32 uppercase hex digits with no separators.
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF"), std::string::npos);

    // Pause, 90 s away, resume: same id.
    manager.DoOnApplicationPause(true);
    AdvanceClock(90'000);
    manager.DoOnApplicationPause(false);
    EXPECT_EQ(AnalyticsManager::GetGameSessionID(), first);
    // The start time moves on to the moment of resuming even though the id is kept.
    EXPECT_EQ(AnalyticsManager::PREVIOUS_SESSION_START_TIME, START_TIME_MS + 90'000);

    // Pause, 3 min away, resume: a new id.
    manager.DoOnApplicationPause(true);
    // 180 000 ms is above the limit of 120 000, so this resume renews the id.
    AdvanceClock(180'000);
    manager.DoOnApplicationPause(false);
    EXPECT_NE(AnalyticsManager::GetGameSessionID(), first);

    // The edge: 120 000 ms keeps it, 120 001 does not.
    const std::string third = AnalyticsManager::GetGameSessionID();
    // Pausing again without moving the clock makes the time away exactly the 120 000 ms added
    // next. The limit itself still counts as the same session.
    manager.DoOnApplicationPause(true);
    AdvanceClock(120'000);
    manager.DoOnApplicationPause(false);
    EXPECT_EQ(AnalyticsManager::GetGameSessionID(), third);
    // The id held here is still the third one, so a single millisecond over the limit is what
    // changes it.
    manager.DoOnApplicationPause(true);
    AdvanceClock(120'001);
    manager.DoOnApplicationPause(false);
    EXPECT_NE(AnalyticsManager::GetGameSessionID(), third);
}

TEST_F(AnalyticsRecordManager, PauseAndResumeRecords) {
    AnalyticsManager manager;
    RecordingRecords& provider = Add(manager);
    manager.TryGenerateNewSessionID(false);
    // Left open on purpose: the pause has to close and send it, since the app may not come back.
    manager.AddOpenEvent(std::make_shared<RewardAdOfferedSchema>());
    manager.DoOnApplicationPause(true);
    // The session record goes out ahead of the open ones, and after the pause nothing is held any
    // more.
    EXPECT_EQ(Types(), (std::vector<std::string>{"app_session", "ad_reward_offered"}));
    EXPECT_EQ(*m_records[0].Find("app_action_context")->AsString(), "ENDED");
    EXPECT_EQ(provider.flushes, 1);
    EXPECT_EQ(manager.OpenCount(), 0u);
    manager.DoOnApplicationPause(false);
    // The records from the pause are still in m_records, so the one made by resuming is the last.
    EXPECT_EQ(*m_records.back().Find("app_action_context")->AsString(), "STARTED");
}

TEST_F(AnalyticsRecordManager, OpenRecordsByType) {
    AnalyticsManager manager;
    Add(manager);
    auto first = std::make_shared<RewardAdOfferedSchema>();
    // The counts 1 and 9 mark the two objects, so the record sent at the close shows which one was
    // held.
    first->SetOfferedCount(1);
    manager.AddOpenEvent(first);
    auto second = std::make_shared<RewardAdOfferedSchema>();
    second->SetOfferedCount(9);
    manager.AddOpenEvent(second); // dropped: one of this type is held
    // Pointers are compared: joining hands back the very object that was added, not a copy of it.
    EXPECT_EQ(manager.GetOpenOrJoinEvent<RewardAdOfferedSchema>(), first);
    // A plain get never creates a record, so a type that was not opened gives null.
    EXPECT_EQ(manager.GetOpenEvent<PlayerPopupSchema>(), nullptr);
    // Get-or-join makes one when none is held.
    auto popup = manager.GetOpenOrJoinEvent<PlayerPopupSchema>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(manager.GetOpenEvent<PlayerPopupSchema>(), popup);
    manager.CloseOpenEvent<RewardAdOfferedSchema>();
    manager.CloseOpenEvent<RewardAdOfferedSchema>(); // nothing held any more
    // Two closes but one record: closing a type that is not held sends nothing.
    ASSERT_EQ(m_records.size(), 1u);
    EXPECT_EQ(*m_records[0].Find("app_ad_value")->AsInt32(), 1);
    EXPECT_EQ(manager.GetOpenEvent<RewardAdOfferedSchema>(), nullptr);
}

TEST_F(AnalyticsRecordManager, OpenRecordsByKeySkipTakenKeys) {
    AnalyticsManager manager;
    Add(manager);
    // Keys count up from 0 in the order of adding, and the returned key is the caller's only
    // handle to the record.
    EXPECT_EQ(manager.AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>("A")), 0);
    EXPECT_EQ(manager.AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>("B")), 1);
    EXPECT_EQ(manager.AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>("C")), 2);
    // A get-or-join takes the next two keys; adding must not fail for good, it skips them.
    manager.GetOpenOrJoinEventWithKey<PlayerPopupSchema>(3)->SetPopupType("joined3");
    manager.GetOpenOrJoinEventWithKey<PlayerPopupSchema>(4)->SetPopupType("joined4");
    EXPECT_EQ(manager.AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>("D")), 5);
    EXPECT_EQ(manager.AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>("E")), 6);
    // Closed keys are not reused.
    manager.CloseOpenEventWithKey<PlayerPopupSchema>(0);
    // Key 0 is free by now, yet F gets 7. If 0 were handed out again, a caller still holding the
    // old key would reach someone else's record.
    EXPECT_EQ(manager.AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>("F")), 7);
    EXPECT_EQ(manager.GetOpenEventWithKey<PlayerPopupSchema>(0), nullptr);
    EXPECT_EQ(manager.GetOpenEventWithKey<PlayerPopupSchema>(1)->GetUniqueKeyForJoin(), "B");
    // Key 1 holds the popup B. Asking for it as a different schema must give null and not the
    // popup under a wrong type.
    EXPECT_EQ(manager.GetOpenEventWithKey<RewardAdOfferedSchema>(1), nullptr); // another type
    ASSERT_EQ(m_records.size(), 1u);
    EXPECT_EQ(*m_records[0].Find("app_action_type")->AsString(), "A");
}

TEST_F(AnalyticsRecordManager, JoinIdOfAKeyedPopupFollowsItsType) {
    AnalyticsManager manager;
    Add(manager);
    const int32_t key = manager.AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>("PopUpSettings"));
    // The map is static and filled by the time the popup is open; at() throws if there is no entry
    // for this type. The id is copied before the close, so the check does not depend on what
    // closing does to the map.
    const std::string joinId = OpenSchema::s_jointKeys.at("PopUpSettings");
    manager.CloseOpenEventWithKey<PlayerPopupSchema>(key);
    ASSERT_EQ(m_records.size(), 1u);
    EXPECT_EQ(*m_records[0].Find("event_join_id")->AsString(), joinId);
}

TEST_F(AnalyticsRecordManager, CloseAnyOpenEventsByTypeThenByKey) {
    AnalyticsManager manager;
    Add(manager);
    // Keyed and unkeyed records are added in turn, so the order of sending cannot simply be the
    // order of adding.
    manager.AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>("K0"));
    manager.AddOpenEvent(std::make_shared<RewardAdOfferedSchema>());
    manager.AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>("K1"));
    manager.AddOpenEvent(std::make_shared<PlayerPopupSchema>("T"));
    manager.CloseAnyOpenEvents();
    std::vector<std::string> order;
    for (const JsonMap& r : m_records) {
        const auto* type = r.Find("app_action_type");
        // The offer record has no app_action_type, so its event_info_type names it in the list.
        // The popups are named by the type they were made with.
        order.push_back(type != nullptr ? *type->AsString() : *r.Find("event_info_type")->AsString());
    }
    // The records held by type go first, then the keyed ones from key 0 up.
    EXPECT_EQ(order, (std::vector<std::string>{"ad_reward_offered", "T", "K0", "K1"}));
    EXPECT_EQ(manager.OpenCount(), 0u);
}

TEST_F(AnalyticsRecordManager, AThrowingProviderDoesNotStopTheOthers) {
    AnalyticsManager manager;
    // The failing provider is registered ahead of the working one, and both share m_records. The
    // single record expected below is the one from the second provider.
    Add(manager).throws = true;
    Add(manager);
    manager.AddInstantEvent(ProgressionSchema("speed"));
    EXPECT_EQ(Types(), std::vector<std::string>{"progression"});
}

TEST_F(AnalyticsRecordManager, OfferedCountThroughTheHub) {
    AnalyticsManager manager;
    Add(manager);
    // Hooks the manager into the hub, so the calls on access below end up in this manager and its
    // provider.
    ZBCore::Umbrella::InitialiseAnalyticsUmbrella(nullptr, &manager);
    ZBCore::AnalyticsAccess* access = ZBCore::Umbrella::Instance().Analytics();
    // A record made outside the manager reads the counter as well, which starts at 0 in this test.
    EXPECT_EQ(std::make_shared<RewardAdOfferedSchema>()->OfferedCount(), 0);
    access->IncreaseRewardAdOfferedCount();
    auto offer = access->GetOrJoinEvent<RewardAdOfferedSchema>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->OfferedCount(), 1);
    EXPECT_EQ(*offer->Data().Find("app_ad_value")->AsInt32(), 1);
    access->IncreaseRewardAdOfferedCount();
    // The pointer fetched before the second increase sees the new count, so the open record
    // follows the counter and is not a snapshot. The record sent at the close therefore carries 2.
    EXPECT_EQ(offer->OfferedCount(), 2);
    access->CloseEvent<RewardAdOfferedSchema>();
    ASSERT_EQ(m_records.size(), 1u);
    EXPECT_EQ(*m_records[0].Find("app_ad_value")->AsInt32(), 2);
    // Unlike the keyed popups, this record is sent without a join id.
    EXPECT_EQ(m_records[0].Find("event_join_id"), nullptr);
    // Keyed forms through the hub.
    const int32_t key = access->AddEventWithKey(std::make_shared<PlayerPopupSchema>("X"));
    // A wrong key would make get-or-join return a fresh popup, so checking for X proves that the
    // added one was found.
    EXPECT_EQ(access->GetOrJoinEventWithKey<PlayerPopupSchema>(key)->GetUniqueKeyForJoin(), "X");
    access->CloseEventWithKey<PlayerPopupSchema>(key);
    EXPECT_EQ(m_records.size(), 2u);
}

TEST_F(AnalyticsRecordManager, HubWithoutTheManagerDoesNothing) {
    // With no manager behind it, the hub must still hand out an access object whose calls can be
    // made without a null check.
    ZBCore::Umbrella::InitialiseAnalyticsUmbrella(nullptr, nullptr);
    ZBCore::AnalyticsAccess* access = ZBCore::Umbrella::Instance().Analytics();
    access->AddEvent(ProgressionSchema("x"));
    // Real keys start at 0, so -1 cannot be mistaken for one.
    EXPECT_EQ(access->AddEventWithKey(std::make_shared<PlayerPopupSchema>("X")), -1);
    // Even get-or-join can return null here, so callers have to check its result before using it.
    EXPECT_EQ(access->GetOrJoinEvent<RewardAdOfferedSchema>(), nullptr);
    // The remaining calls have no result to compare; the test passes if they return normally.
    access->IncreaseRewardAdOfferedCount();
    access->SendEvent("e", "p", 1);
    access->CloseEvent<RewardAdOfferedSchema>();
}

} // namespace
