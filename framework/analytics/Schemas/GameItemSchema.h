#pragma once
// "game_item": an item given, taken or refused (a cosmetic won from a progress reward).

#include <cstdint>
#include <string>

#include "framework/analytics/Schemas/ClosedSchema.h"

namespace ZBAnalytics::Analytics {

class GameItemSchema : public ClosedSchema {
public:
    static constexpr const char* EVENT_NAME = "game_item";

    GameItemSchema(const std::string& itemID, int32_t quantity, const std::string& context);
};

} // namespace ZBAnalytics::Analytics
