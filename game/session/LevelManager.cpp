/*
 * Keeps the level being played, the current round in it and the progress towards finishing it.
 * ReadLevel resolves the level number to level data and then the round index to round data, so the
 * index has to be set first, as UpdateLevel does. IncrementRound steps through the rounds,
 * repeating the list as needed, until progress reaches TARGET_COMPLETION and the level ends. A
 * round's gain therefore counts at that test only if IncrementProgress ran before it.
 */
#include "game/session/LevelManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "framework/gameplay/GameProgressManager.h"
#include "game/GameplayEvents.h"
#include "game/content/GameplayConfig.h"
#include "game/screens/GameScreens.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/session/SceneController.h"

namespace {

int32_t LevelCount() {
    const GameplayConfig* config = GameplayConfig::Instance();
    return config != nullptr ? static_cast<int32_t>(config->levels.size()) : 0;
}

} // namespace

void LevelManager::Awake() {
    ReadLevel();
}

int32_t LevelManager::GetLevel() const {
    const int32_t level = ZBGameplay::GameProgressManager::CurrentLevel();
    const int32_t count = LevelCount();
    // The result is 0 with no levels as well, so a caller has to check LevelCount before using it
    // as an index.
    if (count <= 0) {
        engine::Log::Error("LevelManager: GameplayConfig has no levels");
        return 0;
    }
    const GameplayConfig* config = GameplayConfig::Instance();
    int32_t index = level;
    if (level >= count) {
        index = (count - config->loopLevels) + (level % count);
    }
    // A level number below 0 (an overridden counter) would index before the list.
    return std::clamp(index, 0, count - 1);
}

void LevelManager::ReadLevel() {
    const GameplayConfig* config = GameplayConfig::Instance();
    // A positive LevelCount proves that config is non-null and that GetLevel lies within the list,
    // so neither is tested again.
    m_currentLevelData = LevelCount() > 0 ? config->levels[static_cast<size_t>(GetLevel())] : nullptr;
    if (m_currentLevelData == nullptr) {
        engine::Log::Error("LevelManager: no level to play");
    }
    m_currentRoundData = RoundAt(m_currentRoundIdx);
}

const RoundScriptable* LevelManager::RoundAt(int32_t index) const {
    if (m_currentLevelData == nullptr) {
        return nullptr;
    }
    const auto& rounds = m_currentLevelData->rounds;
    if (rounds.empty()) {
        engine::Log::Error("LevelManager: the level has no rounds");
        return nullptr;
    }
    // Wraps around: index 4 in a level of three rounds gives the round at index 1.
    return rounds[static_cast<size_t>(index) % rounds.size()];
}

void LevelManager::UpdateLevel() {
    m_currentRoundIdx = 0;
    m_roundsCompleted = 0;
    ReadLevel();
}

void LevelManager::IncrementRound() {
    ++m_roundsCompleted;
    const int32_t roundCount =
        m_currentLevelData != nullptr ? static_cast<int32_t>(m_currentLevelData->rounds.size()) : 0;
    // With three rounds, index 2 goes back to 0 and the first round is played again, while
    // m_roundsCompleted keeps counting.
    m_currentRoundIdx = roundCount > 0 ? (m_currentRoundIdx + 1) % roundCount : 0;
    m_currentRoundData = RoundAt(m_currentRoundIdx);

    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (m_progress >= TARGET_COMPLETION) {
        if (GameScreens* screens = GameScreens::Get()) {
            screens->ReplaceWithLevelComplete();
        }
        if (GameStateController* states = manager->stateController()) {
            states->SetLevelComplete();
        }
    } else if (SceneController* scenes = manager->sceneController()) {
        scenes->NextRoundTransition();
    }
}

const MissionScriptable* LevelManager::GetMissionData() const {
    return m_currentRoundData != nullptr ? m_currentRoundData->mission : nullptr;
}

int32_t LevelManager::GetDriverCount() const {
    const int32_t count = m_currentRoundData != nullptr ? static_cast<int32_t>(m_currentRoundData->drivers.size()) : 0;
    // The error is only logged; the caller still receives 0.
    if (count == 0) {
        engine::Log::Error("Invalid driver count, must be more one");
    }
    return count;
}

float LevelManager::GetRoundSpeedLimit() const {
    return m_currentRoundData != nullptr ? static_cast<float>(m_currentRoundData->speedLimit) : 0.0f;
}

float LevelManager::GetSpawnSpeed() const {
    // Resolved from the index, not read from m_currentRoundData, so a level without rounds also
    // logs RoundAt's error.
    const RoundScriptable* round = RoundAt(m_currentRoundIdx);
    return round != nullptr ? round->carSpawnSpeed : 0.0f;
}

void LevelManager::IncrementProgress(float amount) {
    const int32_t level = GetLevel();
    // Two rounds fill level index 0 and one fills index 2 whatever the amount, even a negative
    // one. On other levels 0.9 plus 0.3 stops at 1, and 0.1 minus 0.3 stops at 0.
    if (level == 0) {
        m_progress += 0.5f;
    } else if (level == 2) {
        m_progress += 1.0f;
    } else {
        m_progress += amount;
    }
    m_progress = std::clamp(m_progress, 0.0f, 1.0f);
    GameplayEvents::SendProgressUpdatedEvent(m_progress);
}

void LevelManager::ResetProgress() {
    // Only the counters change: the level and round data stay until ReadLevel or IncrementRound
    // replaces them, and no progress event is raised.
    m_progress = 0.0f;
    m_currentRoundIdx = 0;
    m_roundsCompleted = 0;
}
