/*
 * Keeps one saved percentage per cosmetic, using the client id as the sub-key of a shared save
 * entry, so progress on one cosmetic leaves the others alone. Values are stored as given: capping
 * at the target is up to the caller, as the pop-up's bar does.
 */
#include "framework/gameplay/ProgressReward/ProgressRewardManager.h"

#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Cosmetics/CosmeticManager.h"
#include "framework/gameplay/ProgressReward/PopUpProgressReward.h"

using ZBCore::Zorbel;
using ZBCore::SaveData::BucketGameplaySubmodule;
using ZBCore::SaveData::SubKey;

float ProgressRewardManager::GetRewardProgressFromClientID(std::string_view clientID) const {
    return Zorbel::GetFloat(BucketGameplaySubmodule::PROGRESS_REWARD_CURRENT_PERCENT, 0.0f, SubKey{clientID});
}

void ProgressRewardManager::SetNewProgressForClientID(std::string_view clientID, float progress) {
    Zorbel::SetFloat(BucketGameplaySubmodule::PROGRESS_REWARD_CURRENT_PERCENT, progress, SubKey{clientID});
}

// The level is ignored; each level adds the same authored amount.
float ProgressRewardManager::GetRewardIncreaseForLevel(int) const {
    return m_rewardIncreasePerLevel;
}

bool ProgressRewardManager::HasProgressedEnoughToUnlock(std::string_view clientID) const {
    return GetRewardProgressFromClientID(clientID) >= TARGET_PERCENT;
}

// Resets the percentage only; the cosmetic manager is not told of the skip.
void ProgressRewardManager::UserSkippedReward(std::string_view clientID) {
    SetNewProgressForClientID(clientID, 0.0f);
}

void ProgressRewardManager::TryDoUnlockFlow(int, const std::function<void(Result)>& callback) {
    if (!callback) {
        return;
    }
    const ZBGameplay::CosmeticManager* cosmetics = ZBGameplay::CosmeticManager::Instance();
    // A missing cosmetic manager counts as a complete order, so the callback is then answered even
    // while a pop-up is showing.
    const bool orderComplete = cosmetics == nullptr || cosmetics->HasUnlockedAllItemsInCosmeticOrder();
    if (ZBGameplay::PopUpProgressReward::IsShowing() && !orderComplete) {
        return;
    }
    callback(Result::PopupNotShown);
}
