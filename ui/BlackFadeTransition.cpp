/*
 * Chains animations through their end callbacks: DoFade plays the first, FadeInFinished runs the
 * caller's work and plays the second, and its end starts the resting one. m_doingFade spans the
 * chain and turns away further requests. The animation callbacks hold a Ref and test it before
 * touching this object.
 */
#include "ui/BlackFadeTransition.h"

#include "engine/log/Log.h"

void BlackFadeTransition::DoFade(std::function<void()> afterFadeInCallback) {
    if (m_doingFade) {
        return;
    }
    ZBCore::UI::UIAnimator* animator = m_animator.Get();
    // Both states are checked before starting, so the view is not darkened without a fade-out to
    // clear it.
    if (animator == nullptr || !animator->CanPlay() || !animator->HasAnimationStateWithName(ANIM_FADEIN) ||
        !animator->HasAnimationStateWithName(ANIM_FADEOUT)) {
        engine::Log::Warning("BlackFadeTransition: cannot fade; going on without it");
        if (afterFadeInCallback) {
            afterFadeInCallback();
        }
        return;
    }
    // Set before playing: an end callback run at once would otherwise clear the flag too early and
    // leave it stuck on.
    m_doingFade = true;
    engine::Ref<BlackFadeTransition> self(this);
    animator->PlayAnimation(ANIM_FADEIN, [self, afterFadeInCallback = std::move(afterFadeInCallback)]() {
        if (BlackFadeTransition* fade = self.Get()) {
            fade->FadeInFinished(afterFadeInCallback);
        }
    });
}

void BlackFadeTransition::FadeInFinished(std::function<void()> afterFadeInCallback) {
    if (afterFadeInCallback) {
        afterFadeInCallback();
    }
    ZBCore::UI::UIAnimator* animator = m_animator.Get();
    if (animator == nullptr || !animator->CanPlay()) {
        // The callback hid the overlay: the fade-out cannot report its end, so the fade is over now.
        m_doingFade = false;
        return;
    }
    engine::Ref<BlackFadeTransition> self(this);
    animator->PlayAnimation(ANIM_FADEOUT, [self]() {
        if (BlackFadeTransition* fade = self.Get()) {
            if (ZBCore::UI::UIAnimator* a = fade->m_animator.Get()) {
                a->PlayAnimation(ANIM_IDLE);
            }
            fade->m_doingFade = false;
        }
    });
}
