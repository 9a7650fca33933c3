/*
 * Keeps a pop-up's type, close type and value as entries of an open record, with no fields of its
 * own. The type can be given at construction or later, and it doubles as the join key.
 */
#include "framework/analytics/Schemas/PlayerPopupSchema.h"

#include "framework/analytics/Schemas/Params.h"

namespace ZBAnalytics::Analytics {

PlayerPopupSchema::PlayerPopupSchema() : OpenSchema(EVENT_NAME) {}

PlayerPopupSchema::PlayerPopupSchema(const std::string& popupType) : OpenSchema(EVENT_NAME) {
    SetPopupType(popupType);
}

void PlayerPopupSchema::SetPopupType(const std::string& popupType) {
    SetDictValue(Params::APP_ACTION_TYPE, popupType);
}

void PlayerPopupSchema::SetCloseType(const std::string& closeType) {
    SetDictValue(Params::APP_ACTION_CONTEXT, closeType);
}

// Reads the entry itself instead of a flag, so setting an empty close type still counts as not
// set.
bool PlayerPopupSchema::HasSetCloseType() const {
    return !GetDictValue(Params::APP_ACTION_CONTEXT).empty();
}

void PlayerPopupSchema::SetValue(int32_t value) {
    SetDictValue(Params::APP_ACTION_VALUE, value);
}

std::string PlayerPopupSchema::GetUniqueKeyForJoin() const {
    return GetDictValue(Params::APP_ACTION_TYPE);
}

} // namespace ZBAnalytics::Analytics
