#pragma once
// Timed value animations of the current world: scale, move or turn an object, or drive any float
// through a setter, along an easing curve. A tween plays in FramePhase::Animation; one made before
// that phase advances in the same frame by that frame's delta, one made later (LateUpdate, or from
// another tween's callback) starts on the next frame. Game time by default, so a time scale of 0
// freezes it; SetUnscaled() keeps it going. A tween whose target (or owner) is destroyed stops
// silently, without its OnComplete.

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class World;

class Tween {
public:
    static constexpr EaseType DEFAULT_EASE = EaseType::OutQuad;

    // From the target's local scale when the tween starts to `to`. A null target gives no tween (id 0).
    static TweenHandle Scale(Ref<GameObject> target, glm::vec3 to, float seconds, EaseType ease = DEFAULT_EASE);
    // World position.
    static TweenHandle Move(Ref<GameObject> target, glm::vec3 to, float seconds, EaseType ease = DEFAULT_EASE);
    static TweenHandle LocalMove(Ref<GameObject> target, glm::vec3 to, float seconds, EaseType ease = DEFAULT_EASE);
    // World rotation, along the shorter arc (overshooting curves carry on past `to`).
    static TweenHandle Rotate(Ref<GameObject> target, glm::quat to, float seconds, EaseType ease = DEFAULT_EASE);
    // Calls `setter` with the value each frame. With an owner, the tween stops when the owner is
    // destroyed; a null owner ties it to nothing.
    static TweenHandle Float(float from, float to, float seconds, std::function<void(float)> setter,
                             Ref<GameObject> owner = nullptr, EaseType ease = DEFAULT_EASE);

    // Stops one tween; with `complete` it first jumps to the end value and calls OnComplete.
    // False when the id names no live tween.
    static bool Kill(uint64_t id, bool complete = false);
    // Stops every tween whose target or owner is `target`; returns how many.
    static int KillAll(Ref<GameObject> target, bool complete = false);
    static bool IsActive(uint64_t id);
    // Live tweens of the current world (playing or waiting for their delay).
    static int ActiveCount();

    // Adds the tween system to `world` (once; a second call does nothing). A tween made in a world
    // without it installs it on first use.
    static void Install(World& world);
};

} // namespace engine
