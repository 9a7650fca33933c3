/*
 * Fills a level-progress record, translating the progress state into a word.
 */
#include "framework/analytics/Schemas/GameLevelProgressSchema.h"

#include "framework/analytics/Schemas/Params.h"

namespace ZBAnalytics::Analytics {

GameLevelProgressSchema::GameLevelProgressSchema(int32_t level, int32_t stage, ProgressState progressState)
    : ClosedSchema(EVENT_NAME) {
    // A state other than COMPLETE or FAIL is recorded as "start". SetDictValue accepts this char
    // pointer and stores it as text.
    const char* context = "start";
    if (progressState == ProgressState::COMPLETE) {
        context = "complete";
    } else if (progressState == ProgressState::FAIL) {
        context = "fail";
    }
    SetDictValue(Params::GAME_LEVEL_VALUE, level);
    SetDictValue(Params::GAME_STAGE_VALUE, stage);
    SetDictValue(Params::GAME_STAGE_CONTEXT, context);
}

} // namespace ZBAnalytics::Analytics
