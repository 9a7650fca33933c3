#pragma once
// What the progress-reward pop-up reports, one function per event or record, through the hub's
// analytics access (ZBCore::Umbrella::Instance().Analytics()).

#include <cstdint>
#include <string_view>

namespace ZBGameplay {

struct ProgressRewardAnalytics {
    // Event "progress_reward": "cosmetic_id", "reward_used".
    static void SendProgressReward(std::string_view cosmeticId, bool rewardUsed);
    // GameItemSchema: the item, its quantity (1 awarded, 0 declined) and the context "progress_reward".
    static void AddGameItem(std::string_view item, int32_t quantity, std::string_view context);
    // RewardAdOfferedSchema: one more offer (through the facade's counter).
    static void CountRewardAdOffered();
};

} // namespace ZBGameplay
