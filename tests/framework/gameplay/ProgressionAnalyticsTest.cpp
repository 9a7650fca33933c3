// What the upgrades, the offline earnings, the progress reward and the advert-offer trigger report, read
// from recorders on the boot scene's event sender and record manager.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "framework/analytics/AnalyticsHandler.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/Schemas/RewardAdOfferedSchema.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/Umbrella.h"
#include "framework/gameplay/Cosmetics/CosmeticData.h"
#include "framework/gameplay/Cosmetics/CosmeticManager.h"
#include "framework/gameplay/ProgressReward/PopUpProgressReward.h"
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "framework/gameplay/Upgrades/RewardAdOfferedTrigger.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "tests/framework/analytics/Recorders.h"
#include "tests/framework/gameplay/ProgressionBoot.h"

using ZBCore::SaveData::JsonMap;
using ZBGameplay::UpgradeManager;

namespace {

// Boots the scene, puts one recorder on the event sender and one on the record manager, and reads
// back what they wrote into m_events and m_records. Both vectors keep growing during a test, so
// the pointers the lookups return hold only until the next report.
class GameplayAnalytics : public progression_test::ProgressionBoot {
protected:
    // The base SetUp comes first because it starts the boot scene; the recorders are registered
    // with the Bootstrap of that scene.
    void SetUp() override {
        ProgressionBoot::SetUp();
        ZBCore::Bootstrap* boot = ZBCore::Bootstrap::Instance();
        ASSERT_NE(boot, nullptr);
        boot->analyticsHandler()->RegisterProvider(std::make_unique<testing_analytics::RecordingProvider>(m_events));
        boot->analyticsManager()->RegisterProvider(std::make_unique<testing_analytics::RecordingRecords>(m_records));
    }
    // Gives the first event of that name, or null when none came; a repeated event is not seen
    // through this lookup.
    const testing_analytics::Received* Event(const std::string& name) const {
        for (const auto& e : m_events) {
            if (e.name == name) {
                return &e;
            }
        }
        return nullptr;
    }
    // Keeps the order of m_records, so index 1 is the second report of that type. Each recorded
    // map has to carry event_info_type as text, because the value is dereferenced directly.
    std::vector<const JsonMap*> Records(const std::string& type) const {
        std::vector<const JsonMap*> found;
        for (const JsonMap& r : m_records) {
            if (*r.Find("event_info_type")->AsString() == type) {
                found.push_back(&r);
            }
        }
        return found;
    }
    // A missing key and a value that is not text both give a placeholder, so a failed comparison
    // prints something readable instead of crashing on null.
    static std::string Text(const JsonMap& m, const char* key) {
        const auto* v = m.Find(key);
        return v != nullptr && v->AsString() != nullptr ? *v->AsString() : "<none>";
    }
    // Takes 64-bit and 32-bit integers alike. The two negative answers tell failures apart: -999
    // means the key is absent, -998 that its value is no integer of either width.
    static int64_t Number(const JsonMap& m, const char* key) {
        const auto* v = m.Find(key);
        if (v == nullptr) {
            return -999;
        }
        return v->AsInt64() != nullptr ? *v->AsInt64() : (v->AsInt32() != nullptr ? *v->AsInt32() : -998);
    }
    // True needs the key, a bool value and that value being true; an absent key reads the same as
    // a stored false.
    static bool Flag(const JsonMap& m, const char* key) {
        const auto* v = m.Find(key);
        return v != nullptr && v->AsBool() != nullptr && *v->AsBool();
    }
    // Reads the running count of the joined offer event, so tests compare it with a count taken
    // earlier rather than with zero. -1 means there was no event to join.
    int Offers() const {
        auto offer =
            ZBCore::Umbrella::Instance().Analytics()->GetOrJoinEvent<ZBAnalytics::Analytics::RewardAdOfferedSchema>();
        return offer ? offer->OfferedCount() : -1;
    }

    std::vector<testing_analytics::Received> m_events;
    std::vector<JsonMap> m_records;
};

} // namespace

// The upgrade is registered at level 2: its price is 100 + 2 * 10 = 120, and the press reports
// level 3, the one reached.
TEST_F(GameplayAnalytics, AnUpgradeReportsItsPressAndItsProgression) {
    const ZBGameplay::UpgradeData data = progression_test::LinearUpgrade(100, 10.0f, 1.0f, 0.0f);
    UpgradeManager::Instance()->Register("Siren.Range", &data, 2);
    UpgradeManager::Instance()->Upgrade("Siren.Range", false);
    const auto* pressed = Event("upgrade_pressed");
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(Text(pressed->parameters, "upgrade_id"), "siren_range");
    EXPECT_EQ(Number(pressed->parameters, "upgrade_cost"), 120); // the price of level 2, the level bought
    EXPECT_EQ(Number(pressed->parameters, "upgrade_level"), 3);
    EXPECT_FALSE(Flag(pressed->parameters, "reward_used"));
    const auto progression = Records("progression");
    ASSERT_EQ(progression.size(), 1u);
    // The record keeps the dot of the id, in lower case, where the event above turned it into an
    // underscore.
    EXPECT_EQ(Text(*progression[0], "app_action_type"), "siren.range");
    EXPECT_EQ(Text(*progression[0], "app_action_context"), "free");
    EXPECT_EQ(Number(*progression[0], "app_action_value"), 3);
    EXPECT_TRUE(Records("player_interaction").empty());

    // A level for an advert says so, and adds the accepted interaction.
    UpgradeManager::Instance()->Upgrade("Siren.Range", true);
    // Queried afresh, since the vector from before holds pointers taken before the second upgrade
    // added records.
    ASSERT_EQ(Records("progression").size(), 2u);
    EXPECT_EQ(Text(*Records("progression")[1], "app_action_context"), "reward");
    const auto accepted = Records("player_interaction");
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(Text(*accepted[0], "app_action_context"), "siren.range");
    EXPECT_EQ(Text(*accepted[0], "app_action_type"), "ACCEPT");
    EXPECT_EQ(Number(*accepted[0], "app_action_value"), 0);
}

// 600 s are ten minutes, and ten times the value 4 at level 0 gives the 40 that the event, the
// interaction and the transaction must all show.
TEST_F(GameplayAnalytics, CollectingOfflineEarningsReportsTheAmountAndTheChoice) {
    const ZBGameplay::UpgradeData data = progression_test::LinearUpgrade(100, 10.0f, 4.0f, 0.0f);
    UpgradeManager::Instance()->RegisterOfflineEarnings("Pay", &data, 0);
    UpgradeManager::Instance()->Configure(false);
    // Marks the present as the start of the absence; it has to run before the clock moves, or no
    // time would have passed at the check.
    UpgradeManager::Instance()->ResetOfflineTime();
    s_now += 600;
    UpgradeManager::Instance()->CheckOfflineEarnings();
    engine::GameObject* popUp = PopUp("OfflineEarningsPopUp");
    ASSERT_NE(popUp, nullptr);
    popUp->GetComponent<ZBGameplay::OfflineEarningsPopUp>()->OnContinueButtonPressed();
    const auto* collected = Event("offline_earnings_collected");
    ASSERT_NE(collected, nullptr);
    EXPECT_EQ(Number(collected->parameters, "amount"), 40);
    EXPECT_EQ(Text(collected->parameters, "choice"), "collect");
    const auto interactions = Records("player_interaction");
    ASSERT_EQ(interactions.size(), 1u);
    EXPECT_EQ(Text(*interactions[0], "app_action_context"), "reward_offline_earnings");
    EXPECT_EQ(Text(*interactions[0], "app_action_type"), "COLLECT");
    EXPECT_EQ(Number(*interactions[0], "app_action_value"), 40);
    // The bank records the money it got, with its reason.
    const auto transactions = Records("currency_transaction");
    ASSERT_FALSE(transactions.empty());
    EXPECT_EQ(Text(*transactions.back(), "game_currency_context"), "offline_earnings");
    EXPECT_EQ(Number(*transactions.back(), "game_currency_adjustment"), 40);
}

// Runs the pop-up twice, once taking the reward and once refusing it, so that the item records can
// be told apart by value: 1 for the award, 0 for the refusal.
TEST_F(GameplayAnalytics, TheProgressRewardReportsItsOfferItsAwardAndARefusal) {
    ZBGameplay::CosmeticManager& cosmetics = *ZBGameplay::CosmeticManager::Instance();
    for (const char* id : {"Classic", "Midnight", "Sunset"}) {
        cosmetics.m_cosmetics.push_back(
            engine::Resources::Load<ZBGameplay::CosmeticData>(std::string("Progression/PaintJobs/") + id));
    }
    cosmetics.m_defaultCosmetic = cosmetics.m_cosmetics.front();
    cosmetics.Configure();
    ProgressRewardManager::Instance()->m_rewardIncreasePerLevel = 50.0f;
    const int offersBefore = Offers();
    for (const char* id : {"Midnight", "Sunset"}) {
        // Stored progress of 50 plus the 50 set as increase per level makes 100, and the choice is
        // expected once the pop-up has run for 96 frames.
        ProgressRewardManager::Instance()->SetNewProgressForClientID(id, 50.0f);
        auto* popUp = ZBCore::UI::PopUpBase::ShowPopup<ZBGameplay::PopUpProgressReward>(
            ZBGameplay::PopUpProgressReward::PREFAB_NAME);
        ASSERT_NE(popUp, nullptr);
        popUp->SetUnlockID(id);
        popUp->Config(1, {});
        Seconds(1.6f);
        ASSERT_TRUE(popUp->choiceOffered());
        if (std::string(id) == "Midnight") {
            popUp->OnWatchVideoPressed(); // the advert succeeds at once in this game
        } else {
            popUp->OnNoThanksPressed();
        }
        Seconds(0.5f);
    }
    EXPECT_EQ(Offers(), offersBefore + 2); // one offer each, counted once
    const auto* reward = Event("progress_reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(Text(reward->parameters, "cosmetic_id"), "Midnight");
    EXPECT_TRUE(Flag(reward->parameters, "reward_used"));
    const auto items = Records("game_item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Text(*items[0], "game_item_type"), "Midnight");
    EXPECT_EQ(Number(*items[0], "game_item_value"), 1);
    EXPECT_EQ(Text(*items[1], "game_item_type"), "Sunset");
    EXPECT_EQ(Number(*items[1], "game_item_value"), 0);
    EXPECT_EQ(Text(*items[1], "game_item_context"), "progress_reward");
}

// The counts go enable +1, first frame +1, enable again +1, and then nothing once
// m_triggerOnEnable is off: the start is counted once, enabling each time.
TEST_F(GameplayAnalytics, TheOfferTriggerCountsOnStartAndOnEveryEnable) {
    const int before = Offers();
    engine::GameObject* button = engine::GameObject::Create("AdvertButton");
    // Inactive while it is set up, so that the first enable already sees both flags.
    button->SetActive(false);
    auto* trigger = button->AddComponent<ZBGameplay::RewardAdOfferedTrigger>();
    trigger->m_triggerOnStart = true;
    trigger->m_triggerOnEnable = true;
    button->SetActive(true); // enabled
    Frames(1);               // started
    EXPECT_EQ(Offers(), before + 2);
    button->SetActive(false);
    button->SetActive(true);
    EXPECT_EQ(Offers(), before + 3);
    trigger->m_triggerOnEnable = false;
    button->SetActive(false);
    button->SetActive(true);
    EXPECT_EQ(Offers(), before + 3);
}
