/*
 * Drives the spike strip's animations, laying the strip when the spikes button event fires.
 */
#include "game/actors/SpikesController.h"

#include "game/GameplayEvents.h"

void SpikesController::Awake() {
    GameplayEvents::SpikesButtonPressed.Subscribe(this, &SpikesController::Gameplay_SpikesPressed);
}

void SpikesController::OnDestroy() {
    // Must name the same object and method as the subscription in Awake, so that the event does
    // not call a destroyed component.
    GameplayEvents::SpikesButtonPressed.Unsubscribe(this, &SpikesController::Gameplay_SpikesPressed);
}

void SpikesController::Activate() {
    if (ZBCore::UI::UIAnimator* animator = m_animator.Get()) {
        animator->PlayAnimation(ANIM_SPIKESTRIP, {}, 0.0f, true);
    }
}

void SpikesController::DeActivate() {
    if (ZBCore::UI::UIAnimator* animator = m_animator.Get()) {
        animator->PlayAnimation(ANIM_SPIKESIDLE);
    }
}
