/*
 * The entry points game code uses to start, stop and query tweens. Each starting method checks its
 * arguments, fills a TweenDesc and hands it to the current TweenRunner, and the returned handle
 * holds only the id that Add gave. The four transform tweens share AddTransformTween, while Float
 * builds its own description because it carries a start value and a setter. Without a runner,
 * starting gives an empty handle and the queries report nothing.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Check.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// NaN and negative times play as instant tweens rather than never ending.
float SanitiseSeconds(float seconds) {
    // Infinity also fails isfinite, so it plays as instant too.
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

// Stores the end value only; no start value is read from the target here. Both end values are
// always filled, and the callers pass a neutral one for the part their kind does not animate.
TweenHandle AddTransformTween(TweenRunner::Kind kind, const Ref<GameObject>& target, float seconds, EaseType ease,
                              const glm::vec3& toVector, const glm::quat& toRotation) {
    ENGINE_FAIL_COND_V(target.Get() == nullptr, TweenHandle{});
    TweenRunner* runner = TweenRunner::Current();
    ENGINE_FAIL_COND_V(runner == nullptr, TweenHandle{});
    TweenRunner::TweenDesc desc;
    desc.kind = kind;
    desc.target = target;
    desc.toVector = toVector;
    desc.toRotation = toRotation;
    desc.duration = SanitiseSeconds(seconds);
    desc.ease = ease;
    return TweenHandle(runner->Add(std::move(desc)));
}

} // namespace

TweenHandle Tween::Scale(Ref<GameObject> target, glm::vec3 to, float seconds, EaseType ease) {
    // glm takes w first, so this is the identity rotation.
    return AddTransformTween(TweenRunner::Kind::Scale, target, seconds, ease, to, glm::quat(1, 0, 0, 0));
}

TweenHandle Tween::Move(Ref<GameObject> target, glm::vec3 to, float seconds, EaseType ease) {
    return AddTransformTween(TweenRunner::Kind::Move, target, seconds, ease, to, glm::quat(1, 0, 0, 0));
}

TweenHandle Tween::LocalMove(Ref<GameObject> target, glm::vec3 to, float seconds, EaseType ease) {
    return AddTransformTween(TweenRunner::Kind::LocalMove, target, seconds, ease, to, glm::quat(1, 0, 0, 0));
}

TweenHandle Tween::Rotate(Ref<GameObject> target, glm::quat to, float seconds, EaseType ease) {
    // The end rotation is brought to unit length first: a quaternion of (2, 0, 0, 0) is stored as
    // (1, 0, 0, 0).
    return AddTransformTween(TweenRunner::Kind::Rotate, target, seconds, ease, glm::vec3(0.0f), glm::normalize(to));
}

TweenHandle Tween::Float(float from, float to, float seconds, std::function<void(float)> setter, Ref<GameObject> owner,
                         EaseType ease) {
    // An empty std::function would throw when called, so it is refused before a tween exists.
    ENGINE_FAIL_COND_V(!setter, TweenHandle{});
    // Tells an owner that was never given, which is allowed, from one that was given but is gone,
    // which gets no tween.
    ENGINE_FAIL_COND_V(owner.WasSet() && owner.Get() == nullptr, TweenHandle{});
    TweenRunner* runner = TweenRunner::Current();
    ENGINE_FAIL_COND_V(runner == nullptr, TweenHandle{});
    TweenRunner::TweenDesc desc;
    desc.kind = TweenRunner::Kind::Float;
    desc.target = owner;
    desc.fromValue = from;
    desc.toValue = to;
    desc.setter = std::move(setter);
    desc.duration = SanitiseSeconds(seconds);
    desc.ease = ease;
    return TweenHandle(runner->Add(std::move(desc)));
}

bool Tween::Kill(uint64_t id, bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner != nullptr && runner->Kill(id, complete);
}

int Tween::KillAll(Ref<GameObject> target, bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner != nullptr ? runner->KillAll(target.Get(), complete) : 0;
}

bool Tween::IsActive(uint64_t id) {
    TweenRunner* runner = TweenRunner::Current();
    return runner != nullptr && runner->Get(id) != nullptr;
}

int Tween::ActiveCount() {
    TweenRunner* runner = TweenRunner::Current();
    return runner != nullptr ? runner->ActiveCount() : 0;
}

void Tween::Install(World& world) {
    TweenRunner::Install(world);
}

} // namespace engine
