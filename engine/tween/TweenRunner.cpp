/*
 * Plays the tweens of each world: a runner keeps a list that a system in the world's Animation
 * phase advances with the game and real time deltas. Current finds or installs the runner, Add
 * appends a tween, and Advance counts its time, reads the from-value once the delay is over,
 * applies the eased value and completes it at the end. Kill, KillAll and Complete only mark a
 * tween dead; Advance alone removes it, after its loop, so references held across callbacks stay
 * valid.
 */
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
// The test for 1 matters because floats round: from 1e8 to 1, b - a becomes -1e8 and the plain
// formula would end on 0 instead of 1.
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
    // The lock is released on return, so the raw pointer is good only while the world's system
    // keeps the runner. An expired entry gives null, just like a missing one.
    return it->second.lock().get();
}

void TweenRunner::Install(World& world) {
    if (Find(world) != nullptr) {
        return;
    }
    auto& runners = Runners();
    // Nothing removes an entry when its world ends, so stale ones are swept here, whenever a
    // runner is installed.
    std::erase_if(runners, [](const auto& entry) { return entry.second.expired(); });
    auto runner = std::make_shared<TweenRunner>();
    runners[world.id()] = runner;
    // The captured shared pointer is what keeps the runner alive after this function returns.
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

uint64_t TweenRunner::Add(TweenDesc desc) {
    desc.id = m_nextId++;
    const uint64_t id = desc.id;
    m_tweens.push_back(std::make_unique<TweenDesc>(std::move(desc)));
    return id;
}

TweenRunner::TweenDesc* TweenRunner::Get(uint64_t id) {
    for (auto& tween : m_tweens) {
        if (tween->id == id) {
            // A dead tween stays in the list until Advance sweeps it, so it has to be hidden from
            // handles here.
            return tween->dead ? nullptr : tween.get();
        }
    }
    return nullptr;
}

// Returns false for an unknown, finished or already killed id. If the target is gone, a completing
// kill still returns true but only marks the tween dead, without calling onComplete.
bool TweenRunner::Kill(uint64_t id, bool complete) {
    TweenDesc* desc = Get(id);
    if (desc == nullptr) {
        return false;
    }
    if (complete && !TargetGone(*desc)) {
        // A tween killed during its delay has not read its from-value yet, and a yoyo with an even
        // number of plays ends on that value. Without the capture it would jump to the default
        // zero or identity.
        if (!desc->started) {
            Capture(*desc);
            desc->started = true;
        }
        Complete(*desc);
    } else {
        desc->dead = true;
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
        TweenDesc& desc = *m_tweens[i];
        if (!desc.dead && desc.target.Get() == target && Kill(desc.id, complete)) {
            ++killed;
        }
    }
    return killed;
}

int TweenRunner::ActiveCount() const {
    int count = 0;
    for (const auto& tween : m_tweens) {
        // Leaves out tweens whose target is gone even before Advance has marked them dead.
        count += tween->dead || TargetGone(*tween) ? 0 : 1;
    }
    return count;
}

bool TweenRunner::TargetGone(const TweenDesc& desc) const {
    if (!desc.target.WasSet()) {
        return false; // a Float tween without an owner
    }
    const GameObject* object = desc.target.Get();
    return object == nullptr || object->isDestroyed();
}

// Reads the target's present state, so a delayed tween starts from wherever the object is by then.
// A Float tween keeps the fromValue it was added with.
void TweenRunner::Capture(TweenDesc& desc) {
    GameObject* object = desc.target.Get();
    if (object == nullptr) {
        return;
    }
    Transform& t = object->transform();
    switch (desc.kind) {
    case Kind::Scale:
        desc.fromVector = t.localScale();
        break;
    case Kind::Move:
        desc.fromVector = t.position();
        break;
    case Kind::LocalMove:
        desc.fromVector = t.localPosition();
        break;
    case Kind::Rotate:
        desc.fromRotation = t.rotation();
        break;
    case Kind::Float:
        break;
    }
}

bool TweenRunner::Apply(TweenDesc& desc, float w) {
    // Comes before the target lookup because a Float tween may have no owner, which must not count
    // as a lost target.
    if (desc.kind == Kind::Float) {
        if (desc.setter) {
            desc.setter(LerpExact(desc.fromValue, desc.toValue, w));
        }
        return true;
    }
    GameObject* object = desc.target.Get();
    if (object == nullptr) {
        return false;
    }
    Transform& t = object->transform();
    switch (desc.kind) {
    case Kind::Scale:
        t.SetLocalScale(LerpExact(desc.fromVector, desc.toVector, w));
        break;
    case Kind::Move:
        t.SetPosition(LerpExact(desc.fromVector, desc.toVector, w));
        break;
    case Kind::LocalMove:
        t.SetLocalPosition(LerpExact(desc.fromVector, desc.toVector, w));
        break;
    case Kind::Rotate:
        // Unclamped because an overshooting ease such as OutBack gives w above 1, and the rotation
        // should swing past its target too.
        t.SetRotation(w == 1.0f ? desc.toRotation : SlerpUnclamped(desc.fromRotation, desc.toRotation, w));
        break;
    case Kind::Float:
        break;
    }
    return true;
}

template <class F> void TweenRunner::Guarded(TweenDesc& desc, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(fmt::format("{} in a tween callback", e.what()));
        desc.dead = true;
    }
}

void TweenRunner::Complete(TweenDesc& desc) {
    // A yoyo with an even number of plays ends where it began.
    const bool endsAtStart =
        desc.loopType == LoopType::Yoyo && desc.loops > 0 && desc.loops % 2 == 0 && desc.duration > 0.0f;
    bool applied = true;
    Guarded(desc, [&] { applied = Apply(desc, endsAtStart ? 0.0f : 1.0f); });
    // If the setter threw or killed its own tween, or the target was gone, the tween ends without
    // calling onComplete.
    if (desc.dead || !applied) {
        desc.dead = true;
        return;
    }
    // Dead before the callback, so the callback cannot kill or complete this tween a second time.
    desc.dead = true;
    if (desc.onComplete) {
        auto callback = std::move(desc.onComplete);
        Guarded(desc, callback);
    }
}

void TweenRunner::Advance(float deltaTime, float unscaledDeltaTime) {
    // Tweens added by callbacks during this pass sit past `count` and start next frame.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenDesc& desc = *m_tweens[i];
        if (desc.dead) {
            continue;
        }
        if (TargetGone(desc)) {
            desc.dead = true;
            continue;
        }
        desc.elapsed += desc.unscaled ? unscaledDeltaTime : deltaTime;
        if (desc.elapsed < desc.delay) {
            continue;
        }
        if (!desc.started) {
            Capture(desc);
            desc.started = true;
        }
        // Time beyond the delay counts as play: with a delay of 0.1 and 0.12 elapsed, the first
        // applied value is already 0.02 seconds in.
        const double playTime = desc.elapsed - desc.delay;
        // Keeps the division below from dividing by zero. Such a tween completes at once, even
        // with loops at -1.
        if (desc.duration <= 0.0f) {
            Complete(desc);
            continue;
        }
        const double plays = playTime / desc.duration;
        // With duration 0.5 and loops 3, a playTime of 1.2 gives 2.4 plays and goes on, while 1.5
        // gives 3 and completes. A loops value of 0 plays once; a negative one never gets in here.
        if (desc.loops >= 0 && plays >= static_cast<double>(std::max(1, desc.loops))) {
            Complete(desc);
            continue;
        }
        const double loopIndex = std::floor(plays);
        float t = static_cast<float>(plays - loopIndex);
        // Odd loops run backwards: 1.6 plays is loop 1 at 0.6, so t becomes 0.4. The flip happens
        // before easing, so the way back retraces the same curve.
        if (desc.loopType == LoopType::Yoyo && static_cast<int64_t>(loopIndex) % 2 == 1) {
            t = 1.0f - t;
        }
        bool applied = true;
        Guarded(desc, [&] { applied = Apply(desc, Ease::Evaluate(desc.ease, t)); });
        if (!applied) {
            desc.dead = true;
        }
    }
    // Erasing only after the loop keeps the indexes and the desc references above valid.
    std::erase_if(m_tweens, [](const std::unique_ptr<TweenDesc>& tween) { return tween->dead; });
}

} // namespace engine
