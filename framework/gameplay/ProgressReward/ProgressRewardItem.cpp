/*
 * Drives the pop-up's percentage bar. Config picks the cosmetic, works out the target and either
 * reports to the pop-up at once or starts the fill routine, which animates, saves, raises the end
 * event and then reports. m_cosmeticData and m_currentProgress carry the choice between these
 * steps, so Config must run before the fill means anything.
 */
#include "framework/gameplay/ProgressReward/ProgressRewardItem.h"

#include <algorithm>

#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Cosmetics/CosmeticData.h"
#include "framework/gameplay/Cosmetics/CosmeticManager.h"
#include "framework/gameplay/Numbers/NumberFormat.h"
#include "framework/gameplay/Numbers/Saturating.h"
#include "framework/gameplay/ProgressReward/PopUpProgressReward.h"
#include "framework/gameplay/ProgressReward/ProgressRewardManager.h"

namespace ZBGameplay {

// Members missing from this list take their header defaults, so a copy has no pop-up, cosmetic or
// running fill. A new authored field has to be added here by hand or copies lose it.
ProgressRewardItem::ProgressRewardItem(const ProgressRewardItem& other)
    : engine::Component(other), m_displayImage(other.m_displayImage), m_fillImageDisplay(other.m_fillImageDisplay),
      m_fillImageBar(other.m_fillImageBar), m_progressDisplayText(other.m_progressDisplayText),
      m_uiAnimator(other.m_uiAnimator), m_percentageFormat(other.m_percentageFormat) {}

const CosmeticData* ProgressRewardItem::GetUnlockData() {
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    const PopUpProgressReward* popUp = m_progressRewardPopup.Get();
    // Cleared first so that a missing cosmetic manager leaves no cosmetic from an earlier call.
    m_cosmeticData = nullptr;
    if (cosmetics != nullptr) {
        if (popUp != nullptr && cosmetics->IsClientIDValid(popUp->GetUnlockID())) {
            m_cosmeticData = cosmetics->GetCosmeticFromClientID(popUp->GetUnlockID());
        } else {
            m_cosmeticData = cosmetics->GetNextUnlock(false);
        }
    }
    const ProgressRewardManager* rewards = ProgressRewardManager::Instance();
    // The percentage is reset together with the cosmetic: without a cosmetic or a reward manager
    // it is 0, not the previous value.
    m_currentProgress = m_cosmeticData != nullptr && rewards != nullptr
                            ? rewards->GetRewardProgressFromClientID(m_cosmeticData->clientID)
                            : 0.0f;
    return m_cosmeticData;
}

void ProgressRewardItem::Config(int levelForOverride, PopUpProgressReward* progressRewardPopup) {
    m_levelForOverride = levelForOverride;
    // Must be set before GetUnlockData, which reads the offered id from this pop-up.
    m_progressRewardPopup = progressRewardPopup;
    ProgressRewardManager* rewards = ProgressRewardManager::Instance();
    GetUnlockData();
    if (m_cosmeticData != nullptr && rewards != nullptr && m_currentProgress >= ProgressRewardManager::TARGET_PERCENT) {
        // Its offer has been made before: declined, it starts over.
        if (CosmeticManager* cosmetics = CosmeticManager::Instance()) {
            cosmetics->SkipItemWithClientID(m_cosmeticData->clientID);
        }
        rewards->SetNewProgressForClientID(m_cosmeticData->clientID, 0.0f);
        // Read again because the skip and the reset have changed both answers. With the old 100
        // still in m_currentProgress, the target below could not exceed it and no fill would
        // start.
        GetUnlockData();
    }
    if (engine::Image* image = m_displayImage.Get(); image != nullptr && m_cosmeticData != nullptr) {
        image->SetSprite(m_cosmeticData->displayImage);
    }
    UpdateDisplay(m_currentProgress);
    const float increase = rewards != nullptr ? rewards->GetRewardIncreaseForLevel(levelForOverride) : 0.0f;
    // A negative increase counts as 0, so the bar never runs backwards, and the sum is capped: 90
    // saved plus 20 gives 100, not 110.
    const float target = std::min(m_currentProgress + std::max(increase, 0.0f), ProgressRewardManager::TARGET_PERCENT);
    // With nothing to fill, the pop-up is answered from inside Config, before it returns. Neither
    // fill event is raised and no percentage is saved on this path.
    if (m_cosmeticData == nullptr || target <= m_currentProgress) {
        if (PopUpProgressReward* popUp = m_progressRewardPopup.Get()) {
            popUp->ProgressFlowComplete(false);
        }
        return;
    }
    m_increasePercentageCorotine = StartRoutine(IncreasePercentage(m_currentProgress, target));
}

// The fill changes only the display until it ends, so one cut short leaves the old percentage
// saved. m_cosmeticData is read after the waits, so it must stay set while the bar fills.
engine::Routine ProgressRewardItem::IncreasePercentage(float from, float to) {
    ProgressRewardManager::SendItemFillStartedEvent();
    co_await engine::WaitForSeconds{LERP_WAIT};
    float elapsed = 0.0f;
    float sinceHaptic = 0.0f;
    while (elapsed < FILL_TIME) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        sinceHaptic += engine::Time::deltaTime();
        if (sinceHaptic >= HAPTICS_EVERY_X_SECONDS) {
            // Subtracting the interval instead of zeroing keeps the remainder: 0.07 s plus a 0.05
            // s frame ticks once and carries 0.02 s over. A long frame still gives at most one
            // tick.
            sinceHaptic -= HAPTICS_EVERY_X_SECONDS;
            ZBCore::Zorbel::TriggerHaptics(ZBHaptics::Haptics::HapticType::SELECTION);
        }
        // Linear from the start value: 20 to 45 shows 32.5 halfway. The cap stops the last frame
        // from overshooting the target.
        UpdateDisplay(from + (to - from) * std::min(elapsed / FILL_TIME, 1.0f));
    }
    m_currentProgress = to;
    UpdateDisplay(to);
    const bool unlocked = to >= ProgressRewardManager::TARGET_PERCENT;
    if (ProgressRewardManager* rewards = ProgressRewardManager::Instance()) {
        // Saved before the event and the pop-up's answer, so whoever hears them already reads the
        // new percentage.
        rewards->SetNewProgressForClientID(m_cosmeticData->clientID, to);
    }
    // Cleared before the event goes out, so isFilling no longer reports a fill to its listeners.
    m_increasePercentageCorotine = {};
    ProgressRewardManager::SendItemFillEndedEvent(m_cosmeticData->clientID, unlocked);
    if (ZBCore::UI::UIAnimator* animator = m_uiAnimator.Get()) {
        animator->PlayAnimation(unlocked ? UNLOCKED_ANIM : STILL_LOCKED_ANIM);
    }
    if (PopUpProgressReward* popUp = m_progressRewardPopup.Get()) {
        popUp->ProgressFlowComplete(unlocked);
    }
}

// At 62.5 the label gets 62, the bar 0.625 and the cover 0.375. Each widget is checked separately,
// so a missing one does not stop the others.
void ProgressRewardItem::UpdateDisplay(float newPercentage) {
    if (engine::Text* label = m_progressDisplayText.Get()) {
        label->SetText(NumberFormat::Composite(
            m_percentageFormat, NumberFormat::Value::Integer(Saturating::RoundHalfEvenToInt64(newPercentage))));
    }
    const float fraction = newPercentage / ProgressRewardManager::TARGET_PERCENT;
    if (engine::Image* bar = m_fillImageBar.Get()) {
        bar->SetFillAmount(fraction);
    }
    if (engine::Image* cover = m_fillImageDisplay.Get()) {
        cover->SetFillAmount(1.0f - fraction);
    }
}

} // namespace ZBGameplay
