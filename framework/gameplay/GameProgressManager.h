#pragma once
// The player's position in the game: the zero-based level number and the stage number within it,
// saved through the facade ("progress_manager_level", "progress_manager_stage") at every change and
// loaded once when the singleton initialises. Reports stage start, completion and failure to
// analytics. The game plays one stage per level, so the level number counts finished days.

#include <cstdint>
#include <limits>

#include "engine/event/Event.h"
#include "framework/core/Utils/MonoSingleton.h"

namespace ZBGameplay {

class GameProgressManager : public ZBCore::Utils::MonoSingleton<GameProgressManager> {
public:
    // The last level a counter reaches: it saturates there, so that the day shown (level + 1) still fits.
    static constexpr int32_t MAX_LEVEL = std::numeric_limits<int32_t>::max() - 1;

    // Raised when a completed stage finishes the level, after both counters are saved and before the
    // completion is reported to analytics.
    static inline engine::Event<> LevelCompleted;

    // The live instance's counters (0 while the application quits and no instance can be had).
    static int32_t CurrentLevel();
    static int32_t CurrentStage();

    void Init() override;

    void StartStage();
    // Advances the stage; when the stage count reaches `levelSize` (>= 1) the stage resets to 0, the
    // level advances and true is returned. A `levelSize` of 0 or less never completes a level.
    bool CompleteStage(int32_t levelSize, int32_t score);
    // Reports failure; the counters stay.
    void FailStage(int32_t score);
    // Set and save a counter; no event and no analytics.
    void OverrideLevel(int32_t level);
    void OverrideStage(int32_t stage);

private:
    int32_t m_currentLevel = 0;
    int32_t m_currentStage = 0;
};

} // namespace ZBGameplay
