/*
 * Both wipes go through one helper, which either hands the callback to the animator or, when the
 * state cannot be played, logs a warning and calls it itself.
 */
#include "ui/LevelTransition.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

void LevelTransition::Awake() {
    if (ZBCore::UI::UIAnimator* animator = m_animator.Get()) {
        animator->PlayAnimation(ANIM_IDLE);
    }
}

void LevelTransition::PlayIntro(std::function<void()> callback) {
    Play(ANIM_INTRO, std::move(callback));
}

void LevelTransition::PlayOutro(std::function<void()> callback) {
    Play(ANIM_OUTRO, std::move(callback));
}

void LevelTransition::Play(const char* state, std::function<void()> callback) {
    ZBCore::UI::UIAnimator* animator = m_animator.Get();
    if (animator == nullptr || !animator->CanPlay() || !animator->HasAnimationStateWithName(state)) {
        engine::Log::Warning(fmt::format("LevelTransition: cannot play '{}'; going on without the wipe", state));
        // The callback defaults to an empty function, and calling an empty std::function throws.
        if (callback) {
            callback();
        }
        return;
    }
    animator->PlayAnimation(state, std::move(callback));
}
