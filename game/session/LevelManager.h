#pragma once
// Which level record is played, which of its rounds is current and how full the level's progress
// is (0..1). The level number itself is the saved stage progress; past the last authored level play
// loops over the last `loopLevels` levels. One per game scene, reached through GameManager.
//
// Content errors (no levels, a level without rounds) are logged; the accessors then return none.

#include <cstdint>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "game/content/LevelScriptable.h"
#include "game/content/MissionScriptable.h"
#include "game/content/RoundScriptable.h"

class LevelManager : public engine::Component {
public:
    static constexpr float TARGET_COMPLETION = 1.0f;

    static void Reflect(auto& t) {
        t.Method("UpdateLevel", &LevelManager::UpdateLevel).Method("ResetProgress", &LevelManager::ResetProgress);
    }

    // Picks the level of the saved level number and its first round.
    void Awake() override;

    // Index into GameplayConfig.levels of the level to play (0 when there are no levels).
    int32_t GetLevel() const;
    const LevelScriptable* GetCurrentLevelScriptable() const { return m_currentLevelData; }
    // Re-reads the level after the level number changed; round counters restart, progress stays.
    void UpdateLevel();
    // Ends the current round: the next round (wrapping) becomes current, then the level completes
    // when the progress is full, or the next round's scene is loaded under the transition.
    void IncrementRound();
    const MissionScriptable* GetMissionData() const;
    int32_t GetRoundsCompleted() const { return m_roundsCompleted; }
    int32_t GetCurrentRound() const { return m_currentRoundIdx; }
    const RoundScriptable* GetCurrentRoundData() const { return m_currentRoundData; }
    // Drivers of the current round; 0 (with the error logged) for an empty round.
    int32_t GetDriverCount() const;
    float GetRoundSpeedLimit() const;
    // Seconds between two spawns in the current round.
    float GetSpawnSpeed() const;
    // Level index 0 always adds 0.5 and index 2 always 1; other levels add `amount` (may be negative).
    // The result is held to 0..1 and announced with ProgressUpdatedEvent.
    void IncrementProgress(float amount);
    void ResetProgress();
    float GetProgress() const { return m_progress; }

private:
    // The round of the current level at `index`, or none (logged) when the level has no rounds.
    const RoundScriptable* RoundAt(int32_t index) const;
    void ReadLevel();

    const LevelScriptable* m_currentLevelData = nullptr;
    const RoundScriptable* m_currentRoundData = nullptr;
    int32_t m_currentRoundIdx = 0;
    int32_t m_roundsCompleted = 0;
    float m_progress = 0.0f;
};
