/*
 * Links open records through a static map from join key to id, which outlives the records
 * themselves.
 */
#include "framework/analytics/Schemas/OpenSchema.h"

#include "engine/platform/Guid.h"
#include "framework/analytics/Schemas/Params.h"

namespace ZBAnalytics::Analytics {

void OpenSchema::SetAsNewInstance() {
    s_jointKeys[GetUniqueKeyForJoin()] = engine::Guid::NewGuid();
}

void OpenSchema::ApplySpecialParams() {
    BaseSchema::ApplySpecialParams();
    if (!RequiresJoinKey()) {
        return;
    }
    // Looked up at submission, so a record takes the id current then, not the one from its
    // creation.
    const auto joinId = s_jointKeys.find(GetUniqueKeyForJoin());
    if (joinId != s_jointKeys.end()) {
        SetDictValue(Params::EVENT_JOIN_ID, joinId->second);
    }
}

} // namespace ZBAnalytics::Analytics
