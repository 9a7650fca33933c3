/*
 * Holds one program-wide list of tracked animators and one of timeline players, each entry tagged
 * with the world that was current when it was added, and advances one world's entries per frame.
 * Track and Untrack edit the lists, while the system added by Install calls Step. Step walks
 * copies of the lists and resolves each weak reference just before using it, so callbacks may
 * change the lists meanwhile.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/content/Reflect.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

template <class T> struct Tracked {
    uint64_t world;
    Ref<T> ref;
};

struct Registry {
    std::vector<Tracked<Animator>> animators;
    std::vector<Tracked<TimelinePlayer>> timelines;
    std::set<uint64_t> installed;
};

Registry& GetRegistry() {
    static Registry s_registry;
    return s_registry;
}

template <class T> void Add(std::vector<Tracked<T>>& list, T& item) {
    // Tracking the same object twice keeps its first entry, and with it its place in the update
    // order.
    const Handle h = item.GetHandle();
    for (const auto& t : list) {
        if (t.ref.GetHandle() == h) {
            return;
        }
    }
    World* world = World::Current();
    // With no current world the entry is tagged 0, so a Step for a world with another id passes
    // over it.
    list.push_back({world != nullptr ? world->id() : 0, Ref<T>(&item)});
}

template <class T> void Remove(std::vector<Tracked<T>>& list, T& item) {
    const Handle h = item.GetHandle();
    list.erase(std::remove_if(list.begin(), list.end(), [h](const Tracked<T>& t) { return t.ref.GetHandle() == h; }),
               list.end());
}

// Entries of this world, dropping the ones whose target is gone (a world torn down without OnDisable).
template <class T> std::vector<Ref<T>> Snapshot(std::vector<Tracked<T>>& list, uint64_t world) {
    // Clears out dead entries of every world, not just the one asked for.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Tracked<T>& t) { return t.ref.Get() == nullptr; }),
               list.end());
    std::vector<Ref<T>> out;
    out.reserve(list.size());
    for (const auto& t : list) {
        if (t.world == world) {
            out.push_back(t.ref);
        }
    }
    return out;
}

float DeltaFor(AnimatorUpdateMode mode) {
    return mode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

} // namespace

void Animation::RegisterTypes() {
    RegisterComponent<Animator>("engine::Animator");
    RegisterComponent<TimelinePlayer>("engine::TimelinePlayer");
}

void Animation::Install(World& world) {
    // The insert tells whether the id is new, so a second call for the same world adds no second
    // system, which would advance everything twice a frame.
    if (!GetRegistry().installed.insert(world.id()).second) {
        return;
    }
    World* target = &world;
    world.AddSystem(FramePhase::Animation, [target] { Step(*target); });
}

void Animation::Step(World& world) {
    Registry& r = GetRegistry();
    // Snapshots: an event may enable, disable, create or destroy animators; changes count from the
    // next frame.
    for (const Ref<Animator>& ref : Snapshot(r.animators, world.id())) {
        Animator* a = ref.Get();
        // Checked here and not when copying: an animator that an earlier one disabled or destroyed
        // in this pass is skipped at once, while a newly tracked one waits for the next frame.
        if (a != nullptr && a->isActiveAndEnabled()) {
            a->Update(DeltaFor(a->m_updateMode));
        }
    }
    // Copied after the animators have run, so a timeline player that an animator's event starts
    // tracking in this world is already advanced in this frame.
    for (const Ref<TimelinePlayer>& ref : Snapshot(r.timelines, world.id())) {
        TimelinePlayer* t = ref.Get();
        if (t != nullptr && t->isActiveAndEnabled()) {
            t->Update(DeltaFor(t->m_updateMode));
        }
    }
}

void Animation::Track(Animator& animator) {
    Add(GetRegistry().animators, animator);
}
void Animation::Untrack(Animator& animator) {
    Remove(GetRegistry().animators, animator);
}
void Animation::Track(TimelinePlayer& player) {
    Add(GetRegistry().timelines, player);
}
void Animation::Untrack(TimelinePlayer& player) {
    Remove(GetRegistry().timelines, player);
}

} // namespace engine
