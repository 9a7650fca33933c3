#include "framework/gameplay/GameProgressManager.h"

#include <limits>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/analytics/Schemas/GameLevelProgressSchema.h"
#include "framework/core/ProgressTypes.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/Zorbel.h"

namespace ZBGameplay {

namespace {

using Keys = ZBCore::SaveData::BucketGameplaySubmodule;
using ZBAnalytics::Analytics::ProgressPhase;
using ZBAnalytics::Analytics::ProgressState;

// Every progression event is followed by the typed record of the same stage.
void RecordProgress(int32_t level, int32_t stage, ProgressState state) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->AddEvent(ZBAnalytics::Analytics::GameLevelProgressSchema(level, stage, state));
    }
}

} // namespace

int32_t GameProgressManager::CurrentLevel() {
    const GameProgressManager* instance = Instance();
    return instance != nullptr ? instance->m_currentLevel : 0;
}

int32_t GameProgressManager::CurrentStage() {
    const GameProgressManager* instance = Instance();
    return instance != nullptr ? instance->m_currentStage : 0;
}

void GameProgressManager::Init() {
    m_currentLevel = ZBCore::Zorbel::GetInt(Keys::PROGRESS_MANAGER_LEVEL, 0);
    m_currentStage = ZBCore::Zorbel::GetInt(Keys::PROGRESS_MANAGER_STAGE, 0);
    // A saved counter below 0 (edited, or from a build that overflowed) would start every run before
    // the first level; it is brought back to the start of the game, and the store keeps the fix.
    if (m_currentLevel < 0) {
        engine::Log::Warning(fmt::format("Saved level {} is below 0; starting from level 0", m_currentLevel));
        OverrideLevel(0);
    }
    if (m_currentLevel > MAX_LEVEL) {
        engine::Log::Warning(
            fmt::format("Saved level {} is past the last day; playing level {}", m_currentLevel, MAX_LEVEL));
        OverrideLevel(MAX_LEVEL);
    }
    if (m_currentStage < 0) {
        engine::Log::Warning(fmt::format("Saved stage {} is below 0; starting from stage 0", m_currentStage));
        OverrideStage(0);
    }
}

void GameProgressManager::StartStage() {
    ZBCore::Zorbel::SendProgressionEvent(m_currentLevel, m_currentStage, ProgressPhase::LEVEL_PROGRESS,
                                         ProgressState::START, 0);
    RecordProgress(m_currentLevel, m_currentStage, ProgressState::START);
}

bool GameProgressManager::CompleteStage(int32_t levelSize, int32_t score) {
    const int32_t level = m_currentLevel;
    const int32_t stage = m_currentStage;
    m_currentStage = stage < std::numeric_limits<int32_t>::max() ? stage + 1 : stage;
    ZBCore::Zorbel::SetInt(Keys::PROGRESS_MANAGER_STAGE, m_currentStage);
    bool levelCompleted = false;
    if (levelSize >= 1 && m_currentStage >= levelSize) {
        OverrideStage(0);
        // Saturates: past the last level number the game stays on it instead of wrapping negative.
        m_currentLevel = level < MAX_LEVEL ? level + 1 : level;
        ZBCore::Zorbel::SetInt(Keys::PROGRESS_MANAGER_LEVEL, m_currentLevel);
        LevelCompleted.Raise();
        levelCompleted = true;
    }
    // The stage that was completed, not the new one.
    ZBCore::Zorbel::SendProgressionEvent(level, stage, ProgressPhase::LEVEL_PROGRESS, ProgressState::COMPLETE, score);
    RecordProgress(level, stage, ProgressState::COMPLETE);
    return levelCompleted;
}

void GameProgressManager::FailStage(int32_t score) {
    ZBCore::Zorbel::SendProgressionEvent(m_currentLevel, m_currentStage, ProgressPhase::LEVEL_PROGRESS,
                                         ProgressState::FAIL, score);
    RecordProgress(m_currentLevel, m_currentStage, ProgressState::FAIL);
}

void GameProgressManager::OverrideLevel(int32_t level) {
    m_currentLevel = level;
    ZBCore::Zorbel::SetInt(Keys::PROGRESS_MANAGER_LEVEL, level);
}

void GameProgressManager::OverrideStage(int32_t stage) {
    m_currentStage = stage;
    ZBCore::Zorbel::SetInt(Keys::PROGRESS_MANAGER_STAGE, stage);
}

} // namespace ZBGameplay
