#pragma once
// "player_interaction": the player used a system (a settings switch, a reward choice).

#include <cstdint>
#include <string>

#include "framework/analytics/Schemas/ClosedSchema.h"
#include "framework/analytics/Schemas/InteractionAction.h"

namespace ZBAnalytics::Analytics {

class PlayerInteractionSchema : public ClosedSchema {
public:
    static constexpr const char* EVENT_NAME = "player_interaction";

    PlayerInteractionSchema(const std::string& systemInteractWith, InteractionAction interactionAction, int32_t value);
};

} // namespace ZBAnalytics::Analytics
