#pragma once
// "ad_reward_offered" (open): how many times a rewarded advert was offered before the session ended.
// Never carries a join id.

#include <cstdint>
#include <string>

#include "framework/analytics/Schemas/OpenSchema.h"

namespace ZBAnalytics::Analytics {

class RewardAdOfferedSchema : public OpenSchema {
public:
    static constexpr const char* EVENT_NAME = "ad_reward_offered";

    RewardAdOfferedSchema();
    // "app_ad_value"; 0 when unset.
    int32_t OfferedCount() const;
    void SetOfferedCount(int32_t count);
    bool RequiresJoinKey() const override { return false; }
    std::string GetUniqueKeyForJoin() const override { return EVENT_NAME; }
};

} // namespace ZBAnalytics::Analytics
