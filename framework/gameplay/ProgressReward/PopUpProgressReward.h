#pragma once
// The progress-reward pop-up: its bar fills towards a cosmetic, then either the cosmetic is offered for
// a rewarded advert with a "no thanks" choice (unlocked flow), or the pop-up closes by itself after
// CONTINUE_DELAY seconds (still-locked flow). The caller's callback hears exactly one Result: a reward
// and a "no thanks" pressed together count once, and the back action answers like "no thanks" while
// the choice is offered (and closes the still-locked wait early). Destroying the pop-up clears the
// showing flag.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/gameplay/ProgressReward/ProgressRewardManager.h"

namespace engine {
class GameObject;
class Image;
class Routine;
} // namespace engine

namespace ZBGameplay {

class ProgressRewardItem;

class PopUpProgressReward : public ZBCore::UI::PopUpBase {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpProgressReward";
    static constexpr float CONTINUE_DELAY = 2.0f;
    using Result = ProgressRewardManager::Result;

    static void Reflect(auto& t) {
        t.template Base<ZBCore::UI::PopUpBase>()
            .Field("m_progressRewardItem", &PopUpProgressReward::m_progressRewardItem)
            .Field("m_rewardedVideoButton", &PopUpProgressReward::m_rewardedVideoButton)
            .Field("m_noThanksButton", &PopUpProgressReward::m_noThanksButton)
            .Field("m_iconImage", &PopUpProgressReward::m_iconImage)
            .Method("OnNoThanksPressed", &PopUpProgressReward::OnNoThanksPressed)
            .Method("OnRewardVideoClicked", &PopUpProgressReward::OnRewardVideoClicked)
            .Method("OnWatchVideoPressed", &PopUpProgressReward::OnWatchVideoPressed);
    }

    PopUpProgressReward() = default;
    // A copy keeps the authored set-up only.
    PopUpProgressReward(const PopUpProgressReward& other);

    static bool IsShowing() { return s_isShowing; }

    // The cosmetic offered; set it before Config.
    void SetUnlockID(const std::string& unlockClientID) { m_unlockClientID = unlockClientID; }
    const std::string& GetUnlockID() const { return m_unlockClientID; }
    void Config(int levelForOverride, std::function<void(Result)> callback);
    void ProgressFlowComplete(bool hasUnlocked);
    // A hook of the offer's button for a game that tracks the click; does nothing.
    void OnRewardVideoClicked() {}
    // The offer's button: asks the facade for the rewarded advert, which awards on success.
    void OnWatchVideoPressed();
    // The rewarded advert's success callback: awards the cosmetic.
    void OnRewardVideoComplete();
    void OnNoThanksPressed();
    void AwardCosmetic(bool rewardAd);
    void CloseAndTryCallback(Result result);
    bool AllowHardBackButtonPress() override { return false; }

    bool choiceOffered() const { return m_choiceOffered; }
    bool resultSent() const { return m_resultSent; }

    void Awake() override;
    void OnDestroy() override;

    // Authored.
    engine::Ref<ProgressRewardItem> m_progressRewardItem;
    engine::Ref<engine::GameObject> m_rewardedVideoButton;
    engine::Ref<engine::GameObject> m_noThanksButton;
    engine::Ref<engine::Image> m_iconImage; // optional

private:
    engine::Routine UnlockedFlow();
    engine::Routine StillLockedFlow();
    void HandleBack();

    static inline bool s_isShowing = false;
    std::string m_unlockClientID;
    std::function<void(Result)> m_levelCompleteCallback;
    bool m_choiceOffered = false;
    bool m_resultSent = false;
    bool m_waitingToClose = false;
    bool m_listeningToBack = false;
    engine::RoutineHandle m_flow;
};

} // namespace ZBGameplay
