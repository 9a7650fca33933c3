#pragma once
// The saved percentage towards each cosmetic that a progress reward fills over completed levels, and
// the entry point a game calls after a level. The feature is off in this game: IsEnabled answers false
// and TryDoUnlockFlow answers at once that no pop-up was shown. A scene that shows the progress-reward
// pop-up itself (the progression showcase) authors the percentage each level adds.
//
// Global namespace, as the framework has always declared it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "framework/core/Utils/MonoSingleton.h"

class ProgressRewardManager : public ZBCore::Utils::MonoSingleton<ProgressRewardManager> {
public:
    static constexpr float TARGET_PERCENT = 100.0f;

    enum class Result : int32_t { AdRewardShown = 0, RewardRejected = 1, RewardInProgress = 2, PopupNotShown = 3 };

    static inline engine::Event<> ItemFillStartedEvent;
    // The cosmetic's id and whether it reached the target.
    static inline engine::Event<const std::string&, bool> ItemFillEndedEvent;
    static inline engine::Event<const std::string&> ItemAtTargetPercent;

    static void Reflect(auto& t) {
        t.Field("m_rewardIncreasePerLevel", &ProgressRewardManager::m_rewardIncreasePerLevel);
    }

    void Init() override {}

    bool IsEnabled() const { return false; }
    // "progress_reward_current_progress" + the id, a percentage (default 0).
    float GetRewardProgressFromClientID(std::string_view clientID) const;
    void SetNewProgressForClientID(std::string_view clientID, float progress);
    // The percentage a completed level adds (m_rewardIncreasePerLevel; 0 unless a scene authors it).
    float GetRewardIncreaseForLevel(int levelCompletionIndex) const;
    float GetDefaultReward() const { return 0.0f; }
    // The saved percentage is at least TARGET_PERCENT.
    bool HasProgressedEnoughToUnlock(std::string_view clientID) const;
    // Starts the cosmetic over at 0.
    void UserSkippedReward(std::string_view clientID);
    // Answers PopupNotShown at once when a callback is given (nothing while a progress pop-up is open and
    // the cosmetic order is not complete, which the framework's order never is).
    void TryDoUnlockFlow(int levelForOverride, const std::function<void(Result)>& callback);

    static void SendItemFillStartedEvent() { ItemFillStartedEvent.Raise(); }
    static void SendItemFillEndedEvent(const std::string& clientID, bool unlocked) {
        ItemFillEndedEvent.Raise(clientID, unlocked);
    }
    static void SendItemAtTargetPercent(const std::string& clientID) { ItemAtTargetPercent.Raise(clientID); }

    // Authored.
    float m_rewardIncreasePerLevel = 0.0f;
};
