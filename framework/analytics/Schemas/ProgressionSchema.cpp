/*
 * Names the levelled item when the closed record is built; the description and value are entered
 * only if their setters are called, so call them before handing the record over.
 */
#include "framework/analytics/Schemas/ProgressionSchema.h"

#include "framework/analytics/Schemas/Params.h"

namespace ZBAnalytics::Analytics {

ProgressionSchema::ProgressionSchema(const std::string& itemName) : ClosedSchema(EVENT_NAME) {
    SetDictValue(Params::APP_ACTION_TYPE, itemName);
}

void ProgressionSchema::SetDescription(const std::string& desc) {
    SetDictValue(Params::APP_ACTION_CONTEXT, desc);
}

void ProgressionSchema::SetValue(int32_t value) {
    SetDictValue(Params::APP_ACTION_VALUE, value);
}

} // namespace ZBAnalytics::Analytics
