/*
 * Switches a police car's lights and shares one siren among all cars through s_wailing.
 */
#include "game/actors/SirensController.h"

namespace {

// The police car whose wail is heard; null when none wails.
engine::Ref<SirensController> s_wailing;

} // namespace

void SirensController::Play() {
    if (ZBCore::UI::UIAnimator* animator = m_animator.Get()) {
        animator->PlayAnimation(ANIM_LIGHTS);
    }
    SirensController* wailing = s_wailing.Get();
    // The siren can be claimed when nobody holds it, when this car already does, or when the
    // holder's loop has stopped playing.
    if (m_wail && (wailing == nullptr || wailing == this || !wailing->wailing())) {
        m_loop.Play(gameObject(), &ZBAudio::AudioSoundList::PoliceSiren);
        s_wailing = this;
    }
}

void SirensController::Stop() {
    if (ZBCore::UI::UIAnimator* animator = m_animator.Get()) {
        animator->PlayAnimation(ANIM_LIGHTS_IDLE);
    }
    StopWail();
}

void SirensController::StopWail() {
    m_loop.Stop();
    // Only the holder clears the shared slot; a silent car that stops must leave another car's
    // claim alone.
    if (s_wailing.Get() == this) {
        s_wailing = nullptr;
    }
}

void SirensController::SilenceAll() {
    if (SirensController* wailing = s_wailing.Get()) {
        wailing->StopWail();
    }
}

void SirensController::OnDestroy() {
    StopWail();
}
