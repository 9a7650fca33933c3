#include "framework/gameplay/ProgressReward/ProgressRewardAnalytics.h"

#include "framework/core/Umbrella.h"
#include "framework/core/Zorbel.h"

namespace ZBGameplay {

// The analytics access takes plain events with one text parameter today; the typed records and the
// events with several parameters arrive with the analytics records.

void ProgressRewardAnalytics::SendProgressReward(std::string_view cosmeticId, bool) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->SendEvent("progress_reward", "cosmetic_id", cosmeticId);
    }
}

void ProgressRewardAnalytics::AddGameItem(std::string_view, int32_t, std::string_view) {
    // Typed record: needs the access's AddEvent.
}

void ProgressRewardAnalytics::CountRewardAdOffered() {
    ZBCore::Zorbel::IncreaseRewardAdOfferedCount();
}

} // namespace ZBGameplay
