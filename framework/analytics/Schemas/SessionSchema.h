#pragma once
// "app_session": a session started (a return from the background) or ended (a pause).

#include <cstdint>

#include "framework/analytics/Schemas/ClosedSchema.h"

namespace ZBAnalytics::Analytics {

class SessionSchema : public ClosedSchema {
public:
    static constexpr const char* EVENT_NAME = "app_session";
    enum class State : int32_t { STARTED = 0, ENDED = 1 };

    explicit SessionSchema(State state);
};

} // namespace ZBAnalytics::Analytics
