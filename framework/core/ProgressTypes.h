#pragma once
// Phase and state of a level-progression analytics event.

#include <cstdint>

namespace ZBAnalytics::Analytics {

enum class ProgressPhase : int32_t { LEVEL_PROGRESS = 0, FIGHT_WITH_BOSS = 1 };
enum class ProgressState : int32_t { START = 0, COMPLETE = 1, FAIL = 2 };

} // namespace ZBAnalytics::Analytics
