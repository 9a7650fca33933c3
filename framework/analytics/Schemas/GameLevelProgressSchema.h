#pragma once
// "game_level_progress": a stage of a level started, completed or failed.

#include <cstdint>

#include "framework/analytics/Schemas/ClosedSchema.h"
#include "framework/core/ProgressTypes.h"

namespace ZBAnalytics::Analytics {

class GameLevelProgressSchema : public ClosedSchema {
public:
    static constexpr const char* EVENT_NAME = "game_level_progress";
    using ProgressState = Analytics::ProgressState;

    // "game_stage_context" is the state's name in lower case: "start", "complete", "fail".
    GameLevelProgressSchema(int32_t level, int32_t stage, ProgressState progressState);
};

} // namespace ZBAnalytics::Analytics
