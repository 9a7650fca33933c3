/*
 * Starts an animator state on an overlay, then leaves the wait to a routine of the owner, which
 * looks once a frame whether the state is over and runs the callback. When the state cannot be
 * played, the callback runs inside Play, before it returns.
 */
#include "game/OverlayAnimation.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"

namespace {

// The animator is resolved again after every yield because it may be destroyed between frames; the
// callback still runs then.
engine::Routine WaitForStateEnd(engine::Ref<engine::Animator> animator, int layer, int hash,
                                std::function<void()> finished) {
    while (true) {
        co_await engine::NextFrame{};
        engine::Animator* live = animator.Get();
        if (live == nullptr) {
            break;
        }
        const engine::AnimatorStateInfo info = live->GetCurrentAnimatorStateInfo(layer);
        // Another state taking over (a self-driven "next" state) also means this one has played.
        if (info.shortNameHash != hash || info.normalizedTime >= 1.0f) {
            break;
        }
    }
    if (finished) {
        finished();
    }
}

} // namespace

void OverlayAnimation::Play(engine::Component& owner, engine::GameObject* overlay, std::string_view state,
                            std::function<void()> finished) {
    engine::Animator* animator = overlay != nullptr ? overlay->GetComponent<engine::Animator>() : nullptr;
    const int hash = engine::Animator::StringToHash(state);
    if (animator == nullptr || !animator->HasState(-1, hash)) {
        if (overlay != nullptr) {
            engine::Log::Warning(
                fmt::format("{}: no animation state \"{}\"; going on at once", overlay->name(), state));
        }
        if (finished) {
            finished();
        }
        return;
    }
    animator->Play(state, -1, 0.0f);
    // If no layer reports the state yet, layer 0 is watched, and a different state there ends the
    // wait at the first check.
    int layer = 0;
    for (int i = 0; i < animator->layerCount(); ++i) {
        if (animator->GetCurrentAnimatorStateInfo(i).shortNameHash == hash) {
            layer = i;
            break;
        }
    }
    owner.StartRoutine(WaitForStateEnd(engine::Ref<engine::Animator>(animator), layer, hash, std::move(finished)));
}
