/*
 * Lets callers adjust or stop a tween through its id alone. Each setter looks the description up
 * again, changes it in place and returns the handle, so calls can be chained. On an empty handle
 * or an ended tween they do nothing.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>

#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// Id 0 means no tween. Use the pointer at once and do not keep it, since the runner owns the
// description.
TweenRunner::TweenDesc* Find(uint64_t id) {
    if (id == 0) {
        return nullptr;
    }
    TweenRunner* runner = TweenRunner::Current();
    return runner != nullptr ? runner->Get(id) : nullptr;
}

} // namespace

bool TweenHandle::IsActive() const {
    return Find(m_id) != nullptr;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRunner::TweenDesc* desc = Find(m_id)) {
        // NaN, infinity and negative delays become 0.
        desc->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(EaseType ease) {
    if (TweenRunner::TweenDesc* desc = Find(m_id)) {
        desc->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (TweenRunner::TweenDesc* desc = Find(m_id)) {
        desc->unscaled = unscaled;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenRunner::TweenDesc* desc = Find(m_id)) {
        // Any negative count is stored as -1 and 0 is raised to 1: -5 gives -1, 0 gives 1, 3 stays
        // 3.
        desc->loops = loops < 0 ? -1 : std::max(1, loops);
        desc->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenRunner::TweenDesc* desc = Find(m_id)) {
        // Replaces an earlier callback; they do not add up.
        desc->onComplete = std::move(callback);
    }
    return *this;
}

bool TweenHandle::Kill(bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return m_id != 0 && runner != nullptr && runner->Kill(m_id, complete);
}

} // namespace engine
