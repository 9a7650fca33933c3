/*
 * Keeps the offer count in the record's own entry, so reading and writing it need no separate
 * field.
 */
#include "framework/analytics/Schemas/RewardAdOfferedSchema.h"

#include "framework/analytics/Schemas/Params.h"

namespace ZBAnalytics::Analytics {

RewardAdOfferedSchema::RewardAdOfferedSchema() : OpenSchema(EVENT_NAME) {}

int32_t RewardAdOfferedSchema::OfferedCount() const {
    return GetDictValue(Params::APP_AD_VALUE);
}

// Replaces the count; adding one is up to the caller, which reads OfferedCount first.
void RewardAdOfferedSchema::SetOfferedCount(int32_t count) {
    SetDictValue(Params::APP_AD_VALUE, count);
}

} // namespace ZBAnalytics::Analytics
