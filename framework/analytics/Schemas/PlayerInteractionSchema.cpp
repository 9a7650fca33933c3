/*
 * Fills a closed record entirely in its constructor: the system used becomes the action context,
 * the action's name (as text, not its enum number) the type, and the number the value.
 */
#include "framework/analytics/Schemas/PlayerInteractionSchema.h"

#include "framework/analytics/Schemas/Params.h"

namespace ZBAnalytics::Analytics {

PlayerInteractionSchema::PlayerInteractionSchema(const std::string& systemInteractWith,
                                                 InteractionAction interactionAction, int32_t value)
    : ClosedSchema(EVENT_NAME) {
    SetDictValue(Params::APP_ACTION_CONTEXT, systemInteractWith);
    SetDictValue(Params::APP_ACTION_TYPE, std::string(InteractionActionName(interactionAction)));
    SetDictValue(Params::APP_ACTION_VALUE, value);
}

} // namespace ZBAnalytics::Analytics
