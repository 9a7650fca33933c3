/*
 * Runs the end of a progress reward and reports a single Result to the caller. Config stores the
 * callback and hands the popup to the item; ProgressFlowComplete then either offers the video and
 * no-thanks choice or waits briefly and closes. The reward, the refusal, the delay and the back
 * action all finish in CloseAndTryCallback, where m_resultSent lets the first one through and
 * makes later ones do nothing.
 */
#include "framework/gameplay/ProgressReward/PopUpProgressReward.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "framework/core/CoreEvents.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Cosmetics/CosmeticData.h"
#include "framework/gameplay/Cosmetics/CosmeticManager.h"
#include "framework/gameplay/ProgressReward/ProgressRewardAnalytics.h"
#include "framework/gameplay/ProgressReward/ProgressRewardItem.h"

namespace ZBGameplay {

// Beyond the base, takes over only the widget references; the callback, the running flow and the
// flags stay out, so a copy subscribes and reports for itself.
PopUpProgressReward::PopUpProgressReward(const PopUpProgressReward& other)
    : PopUpBase(other), m_progressRewardItem(other.m_progressRewardItem),
      m_rewardedVideoButton(other.m_rewardedVideoButton), m_noThanksButton(other.m_noThanksButton),
      m_iconImage(other.m_iconImage) {}

void PopUpProgressReward::Awake() {
    ZBCore::CoreEvents::SystemBackPressed.Subscribe(this, &PopUpProgressReward::HandleBack);
    m_listeningToBack = true;
}

void PopUpProgressReward::OnDestroy() {
    if (m_listeningToBack) {
        ZBCore::CoreEvents::SystemBackPressed.Unsubscribe(this, &PopUpProgressReward::HandleBack);
        m_listeningToBack = false;
    }
    s_isShowing = false;
    PopUpBase::OnDestroy();
}

void PopUpProgressReward::Config(int levelForOverride, std::function<void(Result)> callback) {
    m_levelCompleteCallback = std::move(callback);
    s_isShowing = true;
    if (ProgressRewardItem* item = m_progressRewardItem.Get()) {
        item->Config(levelForOverride, this);
        if (engine::Image* icon = m_iconImage.Get(); icon != nullptr && item->cosmeticData() != nullptr) {
            icon->SetSprite(item->cosmeticData()->displayImage);
        }
    }
}

void PopUpProgressReward::ProgressFlowComplete(bool hasUnlocked) {
    if (m_resultSent) {
        return;
    }
    m_flow = StartRoutine(hasUnlocked ? UnlockedFlow() : StillLockedFlow());
}

engine::Routine PopUpProgressReward::UnlockedFlow() {
    if (engine::GameObject* video = m_rewardedVideoButton.Get()) {
        video->SetActive(true);
    }
    ProgressRewardAnalytics::CountRewardAdOffered();
    ProgressRewardManager::SendItemAtTargetPercent(m_unlockClientID);
    if (engine::GameObject* noThanks = m_noThanksButton.Get()) {
        noThanks->SetActive(true);
    }
    m_choiceOffered = true;
    // By the next frame StartRoutine has returned and ProgressFlowComplete has stored its handle,
    // so the clearing below is not overwritten.
    co_await engine::NextFrame{};
    m_flow = {};
}

engine::Routine PopUpProgressReward::StillLockedFlow() {
    m_waitingToClose = true;
    co_await engine::WaitForSeconds{CONTINUE_DELAY};
    // Cleared first, so CloseAndTryCallback does not stop the routine it is being called from.
    m_flow = {};
    CloseAndTryCallback(Result::RewardInProgress);
}

void PopUpProgressReward::OnWatchVideoPressed() {
    if (m_resultSent || !m_choiceOffered) {
        return;
    }
    // The ad may finish after the popup is gone; the Ref then gives null and nothing is awarded.
    engine::Ref<PopUpProgressReward> self(this);
    ZBCore::Zorbel::ShowRewardAd("progress_reward", [self] {
        if (PopUpProgressReward* popUp = self.Get()) {
            popUp->OnRewardVideoComplete();
        }
    });
}

void PopUpProgressReward::OnRewardVideoComplete() {
    AwardCosmetic(true);
}

void PopUpProgressReward::AwardCosmetic(bool rewardAd) {
    if (m_resultSent) {
        return; // "no thanks" came first
    }
    // Without an id nothing is unlocked, yet the popup still closes with AdRewardShown.
    if (!m_unlockClientID.empty()) {
        if (CosmeticManager* cosmetics = CosmeticManager::Instance()) {
            cosmetics->UnlockItemWithClientID(m_unlockClientID, true);
        }
        ProgressRewardAnalytics::SendProgressReward(m_unlockClientID, rewardAd);
    }
    ProgressRewardAnalytics::AddGameItem(m_unlockClientID, 1, "progress_reward");
    CloseAndTryCallback(Result::AdRewardShown);
}

void PopUpProgressReward::OnNoThanksPressed() {
    if (m_resultSent) {
        return; // the reward came first
    }
    // Amount 0 records the refusal, where AwardCosmetic passes 1.
    ProgressRewardAnalytics::AddGameItem(m_unlockClientID, 0, "progress_reward");
    if (CosmeticManager* cosmetics = CosmeticManager::Instance()) {
        cosmetics->SkipItemWithClientID(m_unlockClientID);
    }
    if (ProgressRewardManager* rewards = ProgressRewardManager::Instance()) {
        rewards->SetNewProgressForClientID(m_unlockClientID, 0.0f);
    }
    CloseAndTryCallback(Result::RewardRejected);
}

void PopUpProgressReward::CloseAndTryCallback(Result result) {
    if (m_resultSent) {
        return;
    }
    // Set before the callback runs, so anything it triggers on this popup, such as a back press,
    // finds the result already sent.
    m_resultSent = true;
    if (m_flow) {
        StopRoutine(m_flow);
        m_flow = {};
    }
    // Runs a copy, so the callable outlives a Config call made from inside it that replaces the
    // member.
    if (std::function<void(Result)> callback = m_levelCompleteCallback) {
        callback(result);
    }
    Close();
}

void PopUpProgressReward::HandleBack() {
    // With another popup open as well, the back press is not taken as meant for this one.
    if (PopUpBase::NumPopupsActive() != 1 || isClosing() || m_resultSent) {
        return;
    }
    if (m_choiceOffered) {
        OnNoThanksPressed();
    } else if (m_waitingToClose) {
        CloseAndTryCallback(Result::RewardInProgress);
    }
    // While the bar fills the back action waits: the new percentage is not saved yet.
}

} // namespace ZBGameplay
