/*
 * Fills an item record from its arguments, with the item's id stored under the item type key.
 */
#include "framework/analytics/Schemas/GameItemSchema.h"

#include "framework/analytics/Schemas/Params.h"

namespace ZBAnalytics::Analytics {

GameItemSchema::GameItemSchema(const std::string& itemID, int32_t quantity, const std::string& context)
    : ClosedSchema(EVENT_NAME) {
    // The order of these calls is the member order on the wire.
    SetDictValue(Params::GAME_ITEM_CONTEXT, context);
    SetDictValue(Params::GAME_ITEM_TYPE, itemID);
    SetDictValue(Params::GAME_ITEM_VALUE, quantity);
}

} // namespace ZBAnalytics::Analytics
