#pragma once
// What the upgrades, the offline earnings and the rewarded-advert counter report, one function per
// event or record, all through the hub's analytics access (ZBCore::Umbrella::Instance().Analytics()).
// Each names its values here, so connecting a typed record is a change in one place.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/gameplay/Upgrades/VideoEarningsButtons.h"

namespace ZBGameplay {

struct UpgradeAnalytics {
    // The name as analytics spells it: lower case, every "." turned into "_" ("Speed.Boost" → "speed_boost").
    static std::string UpgradeId(std::string_view upgradeName);
    // "collect", "double", "triple"; "" for any other value.
    static const char* Choice(VideoEarningsButtons::ButtonTypePressed buttonType);

    // Event "upgrade_pressed": "upgrade_id", "upgrade_cost" (the price paid), "upgrade_level" (the new
    // level), "reward_used".
    static void SendUpgradePressed(std::string_view upgradeName, int64_t cost, int32_t level, bool rewardUsed);
    // ProgressionSchema: item the name in lower case, description "reward" or "free", value the new level.
    static void AddUpgradeProgression(std::string_view upgradeName, bool videoReward, int32_t level);
    // PlayerInteractionSchema: system the name in lower case, action ACCEPT, value 0 (video upgrades only).
    static void AddUpgradeVideoAccepted(std::string_view upgradeName);
    // Event "offline_earnings_collected": "amount", "choice".
    static void SendOfflineEarningsCollected(VideoEarningsButtons::ButtonTypePressed buttonType, int32_t amount);
    // PlayerInteractionSchema: system "reward_offline_earnings", action COLLECT / DOUBLE / TRIPLE, value
    // the amount.
    static void AddOfflineEarningsInteraction(VideoEarningsButtons::ButtonTypePressed buttonType, int32_t amount);
    // RewardAdOfferedSchema: one more offer on the open record.
    static void CountRewardAdOffered();
};

} // namespace ZBGameplay
