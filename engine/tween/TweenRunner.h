#pragma once
// The tweens of one world and their per-frame advance. Internal to engine/tween: game code uses
// Tween and TweenHandle. The runner lives as long as the world's system that holds it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class World;

class TweenRunner {
public:
    enum class Kind : int32_t { Scale, Move, LocalMove, Rotate, Float };

    struct TweenDesc {
        uint64_t id = 0;
        Kind kind = Kind::Float;
        Ref<GameObject> target; // the animated object, or the owner of a Float tween
        glm::vec3 fromVector{0.0f};
        glm::vec3 toVector{0.0f};
        glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fromValue = 0.0f;
        float toValue = 0.0f;
        std::function<void(float)> setter;
        float duration = 0.0f; // seconds, >= 0
        float delay = 0.0f;
        EaseType ease = EaseType::Linear;
        bool unscaled = false;
        int loops = 1; // -1: forever
        LoopType loopType = LoopType::Restart;
        std::function<void()> onComplete;

        double elapsed = 0.0; // seconds since creation, delay included
        bool started = false; // from-value read
        bool dead = false;
    };

    // The runner of the current world, installing it when missing; null outside any world.
    static TweenRunner* Current();
    static TweenRunner* Find(const World& world);
    static void Install(World& world);

    // Takes a new tween; returns its id (never 0).
    uint64_t Add(TweenDesc desc);
    TweenDesc* Get(uint64_t id); // live tweens only
    bool Kill(uint64_t id, bool complete);
    int KillAll(const GameObject* target, bool complete);
    int ActiveCount() const;

    // One frame: scaled and unscaled deltas in seconds.
    void Advance(float deltaTime, float unscaledDeltaTime);

private:
    // Applies the value at eased progress w (0 = from, 1 = to); false when the target is gone.
    bool Apply(TweenDesc& desc, float w);
    bool TargetGone(const TweenDesc& desc) const;
    void Capture(TweenDesc& desc);
    void Complete(TweenDesc& desc);
    // Runs one tween's callback; an exception is logged and ends that tween.
    template <class F> void Guarded(TweenDesc& desc, F&& call);

    std::vector<std::unique_ptr<TweenDesc>> m_tweens; // creation order; pointers stay put while callbacks add more
    uint64_t m_nextId = 1;
};

} // namespace engine
