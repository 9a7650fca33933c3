#pragma once
// Names one tween of the current world so its options can be set right after it is made:
//   Tween::Scale(root, glm::vec3(1.0f), 0.35f, EaseType::OutBack).SetDelay(0.1f).OnComplete(done);
// Options take effect when the tween next advances. On a finished or killed tween every call does nothing.

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

// How a tween with several loops plays the next loop: from the start again, or back the other way.
enum class LoopType : int32_t { Restart = 0, Yoyo = 1 };

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : m_id(id) {}

    uint64_t id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    // Still playing or waiting for its delay.
    bool IsActive() const;

    // Seconds of waiting before the tween starts; its from-value is read when the wait ends.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(EaseType ease);
    // Counts real time instead of game time: keeps playing while the time scale is 0.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // Total plays (1 = once); -1 repeats until killed and never completes.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Called once, after the end value is applied. Not called when the tween is killed or its
    // target is destroyed.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Stops the tween; with `complete` it first jumps to the end value and calls OnComplete.
    bool Kill(bool complete = false);

private:
    uint64_t m_id = 0; // 0: no tween
};

template <> struct EnumNames<LoopType> {
    static std::vector<std::pair<const char*, LoopType>> Get() {
        return {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}};
    }
};

} // namespace engine
