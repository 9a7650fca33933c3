#include "engine/tween/TweenRunner.h"

#include <cmath>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// World id → its runner. The world's system holds the only strong reference, so a runner dies with
// its world and a stale entry here just fails to lock.
std::unordered_map<uint64_t, std::weak_ptr<TweenRunner>>& Runners() {
    static std::unordered_map<uint64_t, std::weak_ptr<TweenRunner>> s_runners;
    return s_runners;
}

// Exact at both ends: w == 0 gives a, w == 1 gives b, so a finished tween sits on its target value.
glm::vec3 LerpExact(const glm::vec3& a, const glm::vec3& b, float w) {
    return w == 1.0f ? b : a + (b - a) * w;
}
float LerpExact(float a, float b, float w) {
    return w == 1.0f ? b : a + (b - a) * w;
}

} // namespace

TweenRunner* TweenRunner::Find(const World& world) {
    auto& runners = Runners();
    auto it = runners.find(world.id());
    if (it == runners.end()) {
        return nullptr;
    }
    return it->second.lock().get();
}

void TweenRunner::Install(World& world) {
    if (Find(world) != nullptr) {
        return;
    }
    auto& runners = Runners();
    std::erase_if(runners, [](const auto& entry) { return entry.second.expired(); });
    auto runner = std::make_shared<TweenRunner>();
    runners[world.id()] = runner;
    world.AddSystem(FramePhase::Animation, [runner] { runner->Advance(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

TweenRunner* TweenRunner::Current() {
    World* world = World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    if (TweenRunner* runner = Find(*world)) {
        return runner;
    }
    Install(*world);
    return Find(*world);
}

uint64_t TweenRunner::Add(Spec spec) {
    spec.id = m_nextId++;
    const uint64_t id = spec.id;
    m_tweens.push_back(std::make_unique<Spec>(std::move(spec)));
    return id;
}

TweenRunner::Spec* TweenRunner::Get(uint64_t id) {
    for (auto& tween : m_tweens) {
        if (tween->id == id) {
            return tween->dead ? nullptr : tween.get();
        }
    }
    return nullptr;
}

bool TweenRunner::Kill(uint64_t id, bool complete) {
    Spec* spec = Get(id);
    if (spec == nullptr) {
        return false;
    }
    if (complete && !TargetGone(*spec)) {
        if (!spec->started) {
            Capture(*spec);
            spec->started = true;
        }
        Complete(*spec);
    } else {
        spec->dead = true;
    }
    return true;
}

int TweenRunner::KillAll(const GameObject* target, bool complete) {
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    // By index and up to the count at the start: a completion callback may add tweens.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Spec& spec = *m_tweens[i];
        if (!spec.dead && spec.target.Get() == target && Kill(spec.id, complete)) {
            ++killed;
        }
    }
    return killed;
}

int TweenRunner::ActiveCount() const {
    int count = 0;
    for (const auto& tween : m_tweens) {
        count += tween->dead || TargetGone(*tween) ? 0 : 1;
    }
    return count;
}

bool TweenRunner::TargetGone(const Spec& spec) const {
    if (!spec.target.WasSet()) {
        return false; // a Float tween without an owner
    }
    const GameObject* object = spec.target.Get();
    return object == nullptr || object->isDestroyed();
}

void TweenRunner::Capture(Spec& spec) {
    GameObject* object = spec.target.Get();
    if (object == nullptr) {
        return;
    }
    Transform& t = object->transform();
    switch (spec.kind) {
    case Kind::Scale:
        spec.fromVector = t.localScale();
        break;
    case Kind::Move:
        spec.fromVector = t.position();
        break;
    case Kind::LocalMove:
        spec.fromVector = t.localPosition();
        break;
    case Kind::Rotate:
        spec.fromRotation = t.rotation();
        break;
    case Kind::Float:
        break;
    }
}

bool TweenRunner::Apply(Spec& spec, float w) {
    if (spec.kind == Kind::Float) {
        if (spec.setter) {
            spec.setter(LerpExact(spec.fromValue, spec.toValue, w));
        }
        return true;
    }
    GameObject* object = spec.target.Get();
    if (object == nullptr) {
        return false;
    }
    Transform& t = object->transform();
    switch (spec.kind) {
    case Kind::Scale:
        t.SetLocalScale(LerpExact(spec.fromVector, spec.toVector, w));
        break;
    case Kind::Move:
        t.SetPosition(LerpExact(spec.fromVector, spec.toVector, w));
        break;
    case Kind::LocalMove:
        t.SetLocalPosition(LerpExact(spec.fromVector, spec.toVector, w));
        break;
    case Kind::Rotate:
        t.SetRotation(w == 1.0f ? spec.toRotation : SlerpUnclamped(spec.fromRotation, spec.toRotation, w));
        break;
    case Kind::Float:
        break;
    }
    return true;
}

template <class F> void TweenRunner::Guarded(Spec& spec, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(fmt::format("{} in a tween callback", e.what()));
        spec.dead = true;
    }
}

void TweenRunner::Complete(Spec& spec) {
    // A yoyo with an even number of plays ends where it began.
    const bool endsAtStart =
        spec.loopType == LoopType::Yoyo && spec.loops > 0 && spec.loops % 2 == 0 && spec.duration > 0.0f;
    bool applied = true;
    Guarded(spec, [&] { applied = Apply(spec, endsAtStart ? 0.0f : 1.0f); });
    if (spec.dead || !applied) {
        spec.dead = true;
        return;
    }
    // Dead before the callback, so the callback cannot kill or complete this tween a second time.
    spec.dead = true;
    if (spec.onComplete) {
        auto callback = std::move(spec.onComplete);
        Guarded(spec, callback);
    }
}

void TweenRunner::Advance(float deltaTime, float unscaledDeltaTime) {
    // Tweens added by callbacks during this pass sit past `count` and start next frame.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Spec& spec = *m_tweens[i];
        if (spec.dead) {
            continue;
        }
        if (TargetGone(spec)) {
            spec.dead = true;
            continue;
        }
        spec.elapsed += spec.unscaled ? unscaledDeltaTime : deltaTime;
        if (spec.elapsed < spec.delay) {
            continue;
        }
        if (!spec.started) {
            Capture(spec);
            spec.started = true;
        }
        const double playTime = spec.elapsed - spec.delay;
        if (spec.duration <= 0.0f) {
            Complete(spec);
            continue;
        }
        const double plays = playTime / spec.duration;
        if (spec.loops >= 0 && plays >= static_cast<double>(std::max(1, spec.loops))) {
            Complete(spec);
            continue;
        }
        const double loopIndex = std::floor(plays);
        float t = static_cast<float>(plays - loopIndex);
        if (spec.loopType == LoopType::Yoyo && static_cast<int64_t>(loopIndex) % 2 == 1) {
            t = 1.0f - t;
        }
        bool applied = true;
        Guarded(spec, [&] { applied = Apply(spec, Ease::Evaluate(spec.ease, t)); });
        if (!applied) {
            spec.dead = true;
        }
    }
    std::erase_if(m_tweens, [](const std::unique_ptr<Spec>& tween) { return tween->dead; });
}

} // namespace engine
