/*
 * Turns the session state into context text: "ENDED" for State::ENDED, "STARTED" for any other
 * value.
 */
#include "framework/analytics/Schemas/SessionSchema.h"

#include "framework/analytics/Schemas/Params.h"

namespace ZBAnalytics::Analytics {

SessionSchema::SessionSchema(State state) : ClosedSchema(EVENT_NAME) {
    SetDictValue(Params::APP_ACTION_CONTEXT, state == State::ENDED ? "ENDED" : "STARTED");
}

} // namespace ZBAnalytics::Analytics
