#include "game/actors/SirensController.h"

void SirensController::Play() {
    if (ZBCore::UI::UIAnimator* animator = m_animator.Get()) {
        animator->PlayAnimation(ANIM_LIGHTS);
    }
}

void SirensController::Stop() {
    if (ZBCore::UI::UIAnimator* animator = m_animator.Get()) {
        animator->PlayAnimation(ANIM_LIGHTS_IDLE);
    }
}
