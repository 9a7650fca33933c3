/*
 * Shows or hides one key slot and plays its animation states through an authored animator. A
 * missing animator means no state plays, while UseKey and ShowKey work without one because they
 * only switch the object's active flag. The awarded state alone carries a completion step, and
 * that step holds no reference to the cell.
 */
#include "framework/gameplay/ProgressReward/PrizeBoxKeyCell.h"

#include "engine/core/GameObject.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/core/Umbrella.h"
#include "framework/core/Zorbel.h"

namespace ZBGameplay {

void PrizeBoxKeyCell::UseKey() {
    gameObject().SetActive(false);
}

void PrizeBoxKeyCell::ShowKey() {
    gameObject().SetActive(true);
}

void PrizeBoxKeyCell::PlayRewardedAnim(std::function<void()> callBack) {
    ZBCore::UI::UIAnimator* animator = m_anim.Get();
    if (animator == nullptr) {
        return;
    }
    // callBack is moved into the completion lambda because the animation finishes after this call
    // has returned. A missing audio access or sound list skips only the sound; the callback still
    // runs.
    animator->PlayAnimation(ANIM_PRIZECHEST_KEYAWARDED, [callBack = std::move(callBack)] {
        if (ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio()) {
            if (const ZBAudio::AudioSoundList* sounds = audio->AudioSoundList()) {
                ZBCore::Zorbel::PlayOneShotSFX(sounds->PrizeBoxKeyUnlocked, 1.0f, 2, 1.0f);
            }
        }
        if (callBack) {
            callBack();
        }
    });
}

void PrizeBoxKeyCell::PlayLockedAnim() {
    if (ZBCore::UI::UIAnimator* animator = m_anim.Get()) {
        animator->PlayAnimation(ANIM_PRIZECHEST_KEYLOCKED);
    }
}

void PrizeBoxKeyCell::PlayUnlockedAnim() {
    if (ZBCore::UI::UIAnimator* animator = m_anim.Get()) {
        animator->PlayAnimation(ANIM_PRIZECHEST_KEYUNLOCKED);
    }
}

} // namespace ZBGameplay
