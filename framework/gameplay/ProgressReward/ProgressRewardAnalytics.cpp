/*
 * Passes the pop-up's reports on to the analytics access or to the facade's counter, keeping no
 * state between calls. When the hub has no analytics access, an event or item record is dropped
 * silently, neither queued nor retried.
 */
#include "framework/gameplay/ProgressReward/ProgressRewardAnalytics.h"

#include <string>
#include <vector>

#include "framework/analytics/Param.h"
#include "framework/analytics/Schemas/GameItemSchema.h"
#include "framework/core/Umbrella.h"
#include "framework/core/Zorbel.h"

namespace ZBGameplay {

using ZBAnalytics::Analytics::Param;

void ProgressRewardAnalytics::SendProgressReward(std::string_view cosmeticId, bool rewardUsed) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->SendEvent("progress_reward",
                             std::vector<Param>{{"cosmetic_id", cosmeticId}, {"reward_used", rewardUsed}});
    }
}

void ProgressRewardAnalytics::AddGameItem(std::string_view item, int32_t quantity, std::string_view context) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->AddEvent(ZBAnalytics::Analytics::GameItemSchema(std::string(item), quantity, std::string(context)));
    }
}

// Goes through the facade rather than the analytics access, so the null check used above does not
// apply here.
void ProgressRewardAnalytics::CountRewardAdOffered() {
    ZBCore::Zorbel::IncreaseRewardAdOfferedCount();
}

} // namespace ZBGameplay
