/*
 * Runs the object world one frame at a time: it owns the scenes, wakes, starts, updates and
 * destroys their components, and carries out queued scene loads and unloads. Step drives it all in
 * a fixed order: pending loads, Start calls, fixed steps, Update, LateUpdate, rendering systems,
 * then destruction. Requests made by hooks mostly go into queues that a later point of the frame
 * drains, so objects are not freed under a running hook. Component walks go over snapshots,
 * because any hook may add, disable or remove components. The flags on each component decide which
 * hook may still run, and are set before that hook is called.
 */
#include "engine/core/World.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/TypeRegistry.h"
#include "engine/log/Check.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

// The World most recently constructed or stepped. It does not own the object; the destructor
// clears it only if it still points at the dying World.
World* World::s_current = nullptr;

namespace {

// A hook that throws logs the exception and the frame goes on, as in any game engine: one broken
// component must not stop the game.
template <class F>
void Guarded(Component& c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(fmt::format("{} in {}.{} on '{}'", e.what(), c.TypeName(), hook, c.name()));
    } catch (...) {
        // Thrown values that do not derive from std::exception land here. They carry no what(), so
        // the message can only name the component and the hook.
        Log::Exception(fmt::format("Unknown exception in {}.{} on '{}'", c.TypeName(), hook, c.name()));
    }
}

// Ids start at 1 and are not reused within a process. The counter has no synchronisation, so
// worlds are to be created from one thread.
uint64_t NextWorldId() {
    static uint64_t s_next = 1;
    return s_next++;
}
}  // namespace

// The persistent scene is held apart from m_scenes. That is why a Single load, which clears
// m_scenes, leaves its objects alone, and why the walks over all objects must visit it separately.
World::World() : m_id(NextWorldId()), m_routines(std::make_unique<RoutineScheduler>()) {
    s_current = this;
    Time::Reset();
    m_persistent = std::make_unique<Scene>();
    m_persistent->m_name = "DontDestroyOnLoad";
    m_persistent->m_handle = -1;
    m_persistent->m_loaded = true;
    m_persistent->m_persistent = true;
}

World::~World() {
    // Everything alive gets OnDisable / OnDestroy, as on application exit, before the scheduler goes.
    for (auto& scene : m_scenes) {
        while (!scene->m_roots.empty()) {
            // The root leaves the list before its hooks run, so they no longer find it there and
            // the loop moves on. Testing for empty each time also catches roots that an OnDestroy
            // adds to this scene.
            auto root = std::move(scene->m_roots.back());
            scene->m_roots.pop_back();
            DestroyTree(std::move(root));
        }
    }
    while (!m_persistent->m_roots.empty()) {
        auto root = std::move(m_persistent->m_roots.back());
        m_persistent->m_roots.pop_back();
        DestroyTree(std::move(root));
    }
    m_graveyard.clear();
    m_scenes.clear();
    // DestroyTree stops routines through the scheduler, so it has to outlive every tree destroyed
    // above.
    m_routines.reset();
    // Another World may have become current in the meantime, and its pointer must not be wiped.
    if (s_current == this) {
        s_current = nullptr;
    }
}

World* World::Current() { return s_current; }

// ---------------------------------------------------------------------------------------------
// Frame

template <class Hook>
void World::ForEachStarted(const char* hookName, uint8_t hookBit, Hook&& hook) {
    // Walk a snapshot: components added during the loop wait for the next frame, and a component
    // destroyed during the loop is skipped (its memory lives until the end of the frame).
    m_liveSnapshot.clear();
    // m_liveUnused runs parallel to m_live, so components that do not use this hook are filtered
    // out without touching their memory. The snapshot is a member reused by each walk, so a hook
    // must not start another such walk.
    for (size_t i = 0; i < m_live.size(); ++i) {
        if ((m_liveUnused[i] & hookBit) == 0 && m_live[i] != nullptr) {
            m_liveSnapshot.push_back(m_live[i]);
        }
    }
    for (Component* c : m_liveSnapshot) {
        // Checked just before each call, not when the snapshot is taken, since an earlier hook in
        // the same walk may have disabled this component or its object. m_started keeps frame
        // hooks from running before Start.
        if (c->m_started && !c->m_destroyed && c->m_enabled && c->m_onEnableCalled &&
            c->m_gameObject->activeInHierarchy()) {
            Guarded(*c, hookName, [&] { hook(*c); });
            // The hook may have removed it from the live list (its memory lasts the frame).
            if ((c->m_unusedHooks & hookBit) != 0 && c->m_liveIndex >= 0) {
                // Records that the component does not use this hook, so later snapshots leave it
                // out. The index is read after the call because the hook may have caused the live
                // list to be compacted, which moves entries.
                m_liveUnused[static_cast<size_t>(c->m_liveIndex)] |= hookBit;
            }
        }
    }
}

void World::Step(float unscaledDeltaSeconds) {
    s_current = this;
    Time::State& t = Time::Mutable();
    ++t.frameCount;
    Log::SetFrame(t.frameCount);
    // A negative delta counts as zero, so time does not run backwards.
    const float unscaled = std::max(0.0f, unscaledDeltaSeconds);
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += unscaled;
    // The clamp comes before the scale. With a maximum of 0.33 and a time scale of 2, a 0.5 s
    // frame gives a deltaTime of 0.66, while unscaledDeltaTime stays 0.5.
    t.deltaTime = std::min(unscaled, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    // Loads come before RunStarts so that the components of a new scene get Start, and then
    // Update, in the same frame.
    ProcessPendingLoads();
    RunStarts();

    // Time left over after the fixed steps carries to the next frame: with 0.05 s gathered and a
    // step of 0.02, two steps run and 0.01 stays.
    m_fixedAccumulator += t.deltaTime;
    int steps = 0;
    // Caps the catch-up work of a slow frame. A maximum of 0.33 and a step of 0.02 give 16 + 1 =
    // 17 steps. fixedDeltaTime must be above zero, as it is the divisor.
    const int maxSteps = static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime) + 1;
    // The small tolerance lets a step run when rounding has left the accumulator a hair below a
    // full step.
    while (m_fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < maxSteps) {
        m_fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        t.inFixedStep = true;
        ForEachStarted("FixedUpdate", HOOK_FIXED_UPDATE, [](Component& c) { c.FixedUpdate(); });
        RunSystems(FramePhase::FixedStep);
        m_routines->ResumeFixed();
        t.inFixedStep = false;
    }
    // The cap was reached, so the remaining backlog is dropped. Otherwise it would burden the
    // following frames, and each slow frame would make the next one slower.
    if (steps == maxSteps) {
        m_fixedAccumulator = 0.0;
    }

    RunSystems(FramePhase::PreUpdate);
    ForEachStarted("Update", HOOK_UPDATE, [](Component& c) { c.Update(); });
    m_routines->ResumeFrame();
    RunSystems(FramePhase::Animation);
    ForEachStarted("LateUpdate", HOOK_LATE_UPDATE, [](Component& c) { c.LateUpdate(); });
    RunSystems(FramePhase::PostLateUpdate);
    RunSystems(FramePhase::Render);
    m_routines->ResumeEndOfFrame();
    // Last in the frame, so an object destroyed during Update can still be seen by LateUpdate, the
    // systems and the end-of-frame routines.
    ProcessDestroys();
}

void World::RunSystems(FramePhase phase) {
    // Indexed because a system may add or remove entries while this runs, which would invalidate
    // iterators. A system added for the same phase is reached in this same pass.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        if (m_systems[i].phase == phase) {
            SystemFn fn = m_systems[i].fn;  // a system may remove itself
            try {
                fn();
            } catch (const std::exception& e) {
                Log::Exception(fmt::format("{} in a frame system", e.what()));
            }
        }
    }
}

// Systems of one phase run in the order they were added. The returned id is what RemoveSystem
// needs.
int World::AddSystem(FramePhase phase, SystemFn fn) {
    const int id = m_nextSystemId++;
    m_systems.push_back({id, phase, std::move(fn)});
    return id;
}

void World::RemoveSystem(int id) {
    m_systems.erase(std::remove_if(m_systems.begin(), m_systems.end(), [id](const System& s) { return s.id == id; }),
                    m_systems.end());
}

void World::RunStarts() {
    // Start may enable more components; they start in the same pass.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i].Get();
        if (c == nullptr || c->m_started) {
            continue;
        }
        if (!c->m_enabled || c->m_destroyed || !c->m_onEnableCalled || !c->m_gameObject->activeInHierarchy()) {
            // Clearing the flag is what lets EnableComponent queue it again; left set, the
            // component would never get its Start.
            c->m_startQueued = false;  // queued again when it is next enabled
            continue;
        }
        // Set before the call, so a Start that throws is not tried again and a nested check
        // already sees the component as started.
        c->m_started = true;
        c->m_startQueued = false;
        Guarded(*c, "Start", [c] { c->Start(); });
    }
    m_startQueue.clear();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void World::WakeComponent(Component& c) {
    // The version is raised even when the call turns out to do nothing. A changed value means that
    // the structure may have changed, not that it did.
    ++m_structureVersion;
    if (c.m_awoken || c.m_destroyed) {
        return;
    }
    // Set first, so that an Awake which leads back here does not run twice. The live entry and its
    // hook bits are pushed together, since the two arrays share one index.
    c.m_awoken = true;
    c.m_liveIndex = static_cast<int32_t>(m_live.size());
    m_live.push_back(&c);
    m_liveUnused.push_back(c.m_unusedHooks);
    Guarded(c, "Awake", [&c] { c.Awake(); });
}

// Pairs with DisableComponent through m_onEnableCalled: OnEnable and OnDisable strictly alternate,
// and repeated calls do nothing. Start is queued once per component, even if it is switched off
// and on before RunStarts gets to it.
void World::EnableComponent(Component& c) {
    ++m_structureVersion;
    if (c.m_onEnableCalled || c.m_destroyed) {
        return;
    }
    c.m_onEnableCalled = true;
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    // A component that disables itself in OnEnable is still queued here; RunStarts finds it
    // inactive and drops it.
    if (!c.m_started && !c.m_startQueued) {
        c.m_startQueued = true;
        m_startQueue.emplace_back(&c);
    }
}

// Does not stop the component's routines. DeactivateTree and the destroy paths do that themselves.
void World::DisableComponent(Component& c) {
    ++m_structureVersion;
    if (!c.m_onEnableCalled) {
        return;
    }
    c.m_onEnableCalled = false;
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void World::ActivateTree(GameObject& object) {
    ++m_structureVersion;
    // Parent first, then children in sibling order; each component gets Awake then OnEnable. A hook
    // may deactivate or destroy things, so everything is re-checked before each call.
    std::vector<Ref<Component>> components;
    components.reserve(object.m_components.size());
    for (auto& c : object.m_components) {
        components.emplace_back(c.get());
    }
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c == nullptr || c->m_destroyed || !object.activeInHierarchy()) {
            continue;
        }
        // Awake depends only on the object being active, so a component with m_enabled off still
        // wakes here. Its OnEnable waits until it is enabled.
        WakeComponent(*c);
        if (c->m_enabled && !c->m_destroyed && object.activeInHierarchy()) {
            EnableComponent(*c);
        }
    }
    std::vector<Ref<GameObject>> children;
    for (auto& child : object.m_transform.m_children) {
        children.emplace_back(child.get());
    }
    for (auto& ref : children) {
        GameObject* child = ref.Get();
        // A child switched off on its own is passed over with its whole subtree, which stays
        // asleep until that child is activated.
        if (child != nullptr && child->m_activeSelf && child->activeInHierarchy()) {
            ActivateTree(*child);
        }
    }
}

void World::DeactivateTree(GameObject& object) {
    ++m_structureVersion;
    // OnDisable may remove or add components and children: walk snapshots.
    std::vector<Ref<Component>> components;
    components.reserve(object.m_components.size());
    for (auto& c : object.m_components) {
        components.emplace_back(c.get());
    }
    for (auto& ref : components) {
        if (Component* c = ref.Get()) {
            if (c->m_onEnableCalled) {
                DisableComponent(*c);
            }
            // Routines stop even for a component that was already disabled, because disabling
            // alone leaves them running.
            m_routines->StopAll(&c->m_routineOwner);
        }
    }
    std::vector<Ref<GameObject>> children;
    for (auto& child : object.m_transform.m_children) {
        children.emplace_back(child.get());
    }
    for (auto& ref : children) {
        GameObject* child = ref.Get();
        // An OnDisable may have moved the child to another parent, whose state now decides, so it
        // is left alone. A child with m_activeSelf off was inactive already and has nothing to
        // turn off.
        if (child != nullptr && child->m_transform.m_parent == &object && child->m_activeSelf) {
            DeactivateTree(*child);
        }
    }
}

void World::OnObjectActivated(GameObject& object) { ActivateTree(object); }
void World::OnObjectDeactivated(GameObject& object) { DeactivateTree(object); }

// Leaves a null hole rather than erasing, so the indices held by other components stay right.
// Calling it again is harmless, because the index is then -1.
void World::RemoveFromLive(Component& c) {
    if (c.m_liveIndex >= 0 && static_cast<size_t>(c.m_liveIndex) < m_live.size() && m_live[c.m_liveIndex] == &c) {
        m_live[c.m_liveIndex] = nullptr;
        ++m_liveHoles;
    }
    c.m_liveIndex = -1;
    // Compacts when there are more than 64 holes and they fill over half the list: 65 holes in 120
    // slots qualify, 65 in 200 do not. Order is kept, and each survivor's index and hook bits move
    // with it.
    if (m_liveHoles > 64 && m_liveHoles * 2 > m_live.size()) {
        size_t out = 0;
        for (size_t i = 0; i < m_live.size(); ++i) {
            if (Component* live = m_live[i]) {
                live->m_liveIndex = static_cast<int32_t>(out);
                m_liveUnused[out] = m_liveUnused[i];
                m_live[out++] = live;
            }
        }
        m_live.resize(out);
        m_liveUnused.resize(out);
        m_liveHoles = 0;
    }
}

size_t World::liveComponentCount() const { return m_live.size() - m_liveHoles; }

// ---------------------------------------------------------------------------------------------
// Object placement and destruction

void World::PlaceRoot(std::unique_ptr<GameObject> root, Scene& scene) {
    ++m_structureVersion;
    GameObject* raw = root.get();
    raw->m_transform.m_parent = nullptr;
    // Scene and list membership are set before activation, so Awake and OnEnable already see the
    // object in its final place.
    raw->m_scene = &scene;
    scene.m_roots.push_back(std::move(root));
    if (raw->activeInHierarchy()) {
        ActivateTree(*raw);
    }
}

// Takes the object out of its parent's children or its scene's roots and hands ownership to the
// caller. No hooks run. The result is null when the object has neither parent nor scene, or is not
// found in the list.
std::unique_ptr<GameObject> World::DetachObject(GameObject& object) {
    ++m_structureVersion;
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (object.m_transform.m_parent != nullptr) {
        list = &object.m_transform.m_parent->m_transform.m_children;
    } else if (object.m_scene != nullptr) {
        list = &object.m_scene->m_roots;
    }
    if (list == nullptr) {
        return nullptr;
    }
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list->erase(it);
            owned->m_transform.m_parent = nullptr;
            owned->m_scene = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (object == nullptr || object->m_destroyPending) {
        return;
    }
    if (delaySeconds > 0.0f) {
        // The object is not marked as pending, so an immediate Destroy still works in the
        // meantime. The stored Ref then comes back null when the delay is up.
        m_delayedDestroys.push_back({Ref<GameObject>(object), Time::timeAsDouble() + delaySeconds});
        return;
    }
    object->m_destroyPending = true;
    m_destroyQueue.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->m_destroyed) {
        return;
    }
    m_componentDestroyQueue.emplace_back(component);
}

// Runs the full teardown at once, but only parks the memory in the graveyard. The caller may be
// inside one of this component's own methods, or a walk may still hold its raw pointer.
void World::DestroyImmediate(Component* component) {
    ++m_structureVersion;
    if (component == nullptr || component->m_destroyed) {
        return;
    }
    GameObject& owner = *component->m_gameObject;
    if (component->m_onEnableCalled) {
        DisableComponent(*component);
    }
    component->m_destroyed = true;
    if (component->m_awoken) {
        Guarded(*component, "OnDestroy", [component] { component->OnDestroy(); });
    }
    // Stopped after OnDestroy so that a routine started by that hook is caught as well.
    m_routines->StopAll(&component->m_routineOwner);
    RemoveFromLive(*component);
    component->Invalidate();
    auto& list = owner.m_components;
    // The position is looked up only now, since the hooks above may have added or removed
    // components in this list.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
            m_graveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

// Takes ownership of a tree that is already detached. It works in two passes so that each
// OnDisable runs while no object of the tree has been torn down by this call yet.
void World::DestroyTree(std::unique_ptr<GameObject> object) {
    ++m_structureVersion;
    // OnDisable for everything that was enabled, then OnDestroy for everything that woke; then the
    // handles die and the memory goes.
    std::vector<GameObject*> nodes;
    object->VisitTree(true, [&nodes](GameObject& o) {
        nodes.push_back(&o);
        return true;
    });
    // A hook may remove a sibling component (DestroyImmediate) or add one, so each node's list is
    // walked as a snapshot. A removed component waits in the graveyard: its pointer stays valid here.
    std::vector<Component*> components;
    auto snapshot = [&components](GameObject& o) -> const std::vector<Component*>& {
        components.clear();
        for (auto& c : o.m_components) {
            components.push_back(c.get());
        }
        return components;
    };
    for (GameObject* o : nodes) {
        // Makes a Destroy called on this node by a hook return at once, so a tree being torn down
        // is not queued again.
        o->m_destroyPending = true;
        for (Component* c : snapshot(*o)) {
            if (c->m_onEnableCalled) {
                DisableComponent(*c);
            }
        }
    }
    for (GameObject* o : nodes) {
        // A fresh snapshot, so a component added by an OnDisable in the first pass is destroyed
        // too.
        for (Component* c : snapshot(*o)) {
            if (!c->m_destroyed) {
                c->m_destroyed = true;
                if (c->m_awoken) {
                    Guarded(*c, "OnDestroy", [&c] { c->OnDestroy(); });
                }
            }
            m_routines->StopAll(&c->m_routineOwner);
            RemoveFromLive(*c);
            c->Invalidate();
        }
        o->Invalidate();
    }
    object.reset();
}

void World::ProcessDestroys() {
    const double now = Time::timeAsDouble();
    for (auto it = m_delayedDestroys.begin(); it != m_delayedDestroys.end();) {
        if (now >= it->dueTime) {
            if (GameObject* o = it->object.Get()) {
                // Only queues the object; the loop below destroys it in this same call.
                Destroy(o);
            }
            it = m_delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more: loop until nothing is queued.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        // The queues are moved out before walking, because hooks append to them. New entries are
        // handled by the next turn of the outer loop.
        auto components = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                DestroyImmediate(c);
            }
        }
        auto objects = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& ref : objects) {
            // If a parent and its child were both queued, destroying the parent first invalidates
            // the child's handle, so the child's Ref gives null here.
            if (GameObject* o = ref.Get()) {
                if (auto owned = DetachObject(*o)) {
                    DestroyTree(std::move(owned));
                }
            }
        }
    }
    FinishPendingUnloads();
    // Comes last, because the walks above may still hold raw pointers to the components parked
    // there.
    m_graveyard.clear();
    if (m_active == nullptr && !m_scenes.empty()) {
        m_active = m_scenes.front().get();
    }
}

// Objects go first, then the scene itself. If it was the active one, m_active is left null and the
// caller picks a new active scene.
void World::FinishPendingUnloads() {
    // Scenes asked to unload lose their objects now; the unload completes next frame.
    auto unloads = std::move(m_pendingUnloads);
    m_pendingUnloads.clear();
    for (auto& [scene, op] : unloads) {
        while (!scene->m_roots.empty()) {
            auto root = std::move(scene->m_roots.back());
            scene->m_roots.pop_back();
            DestroyTree(std::move(root));
        }
        // Objects parked in this scene by a destroy during the loop above are gone too.
        auto it = std::find_if(m_scenes.begin(), m_scenes.end(),
                               [scene = scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
        if (it != m_scenes.end()) {
            if (m_active == it->get()) {
                m_active = nullptr;
            }
            m_scenes.erase(it);
        }
        // Completed at the start of a later frame. An unload asked for in Update of frame 5 loses
        // its objects at the end of frame 5 and completes at the start of frame 6.
        m_unloadsToComplete.push_back(op);
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    ENGINE_FAIL_COND(object == nullptr);
    // A child keeps its place under its parent: the whole root tree moves (the bootstrap parks its
    // services next to itself and keeps them alive this way).
    GameObject* root = &object->transform().root().gameObject();
    if (root->m_scene == m_persistent.get()) {
        return;
    }
    // The tree moves without OnDisable or OnEnable when it was already active. ActivateTree runs
    // only if the move itself turned it from inactive to active.
    const bool wasActive = root->activeInHierarchy();
    auto owned = DetachObject(*root);
    ENGINE_FAIL_COND(!owned);
    owned->m_scene = m_persistent.get();
    m_persistent->m_roots.push_back(std::move(owned));
    if (!wasActive && root->activeInHierarchy()) {
        ActivateTree(*root);
    }
}

// Copies the tree without running any hooks and without placing it in a scene; the caller does
// both. Components being destroyed, and those that TypeRegistry cannot clone, are left out.
std::unique_ptr<GameObject> World::CloneDetached(const GameObject& original) {
    RefRemap remap;
    std::vector<Component*> cloned;
    std::function<std::unique_ptr<GameObject>(const GameObject&)> copy = [&](const GameObject& src) {
        auto dst = std::unique_ptr<GameObject>(new GameObject(src.m_name));
        dst->m_tag = src.m_tag;
        dst->m_layer = src.m_layer;
        dst->m_activeSelf = src.m_activeSelf;
        dst->m_transform.m_localPosition = src.m_transform.m_localPosition;
        dst->m_transform.m_localRotation = src.m_transform.m_localRotation;
        dst->m_transform.m_localScale = src.m_transform.m_localScale;
        remap[RemapKey(src.GetHandle())] = dst.get();
        for (const auto& c : src.m_components) {
            if (c->m_destroyed) {
                continue;
            }
            std::unique_ptr<Component> copyOfC = TypeRegistry::Clone(*c);
            if (!copyOfC) {
                continue;
            }
            remap[RemapKey(c->GetHandle())] = copyOfC.get();
            copyOfC->m_gameObject = dst.get();
            cloned.push_back(copyOfC.get());
            dst->m_components.push_back(std::move(copyOfC));
        }
        for (const auto& child : src.m_transform.m_children) {
            auto childCopy = copy(*child);
            childCopy->m_transform.m_parent = dst.get();
            dst->m_transform.m_children.push_back(std::move(childCopy));
        }
        return dst;
    };
    std::unique_ptr<GameObject> root = copy(original);
    // References that point inside the copied tree now point at the copy; others are kept.
    for (Component* c : cloned) {
        TypeRegistry::Remap(*c, remap);
    }
    return root;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    const glm::vec3 worldPos = original.transform().position();
    const glm::quat worldRot = original.transform().rotation();
    std::unique_ptr<GameObject> root = CloneDetached(original);
    GameObject* raw = root.get();
    if (parent != nullptr) {
        raw->m_transform.m_parent = &parent->gameObject();
        parent->m_children.push_back(std::move(root));
        // Take an original at local (1,0,0) under a parent at (10,0,0), cloned under a new parent
        // at (5,0,0), with no rotation or scale. If the world position stays, the copy is at world
        // (11,0,0); otherwise it keeps local (1,0,0) and lands at world (6,0,0).
        if (worldPositionStays) {
            raw->m_transform.SetPosition(worldPos);
            raw->m_transform.SetRotation(worldRot);
        }
        if (raw->activeInHierarchy()) {
            ActivateTree(*raw);
        }
    } else {
        // A root has no parent, so its local position and rotation are its world ones. Placement
        // is settled before activation, so Awake sees the final position.
        raw->m_transform.m_localPosition = worldPos;
        raw->m_transform.m_localRotation = worldRot;
        PlaceRoot(std::move(root), activeScene());
    }
    return raw;
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene& World::activeScene() {
    if (m_active == nullptr) {
        if (m_scenes.empty()) {
            CreateScene("Untitled");
        }
        m_active = m_scenes.front().get();
    }
    return *m_active;
}

void World::SetActiveScene(Scene& scene) { m_active = &scene; }

// Searches from the newest scene, so of two scenes with one name the later one wins. A scene
// waiting to unload no longer counts.
Scene* World::GetSceneByName(const std::string& name) {
    for (auto it = m_scenes.rbegin(); it != m_scenes.rend(); ++it) {
        if ((*it)->m_name == name && (*it)->m_loaded) {
            return it->get();
        }
    }
    return nullptr;
}

std::vector<Scene*> World::loadedScenes() {
    std::vector<Scene*> scenes;
    for (auto& s : m_scenes) {
        if (s->m_loaded) {
            scenes.push_back(s.get());
        }
    }
    return scenes;
}

Scene& World::CreateScene(const std::string& name) {
    ++m_structureVersion;
    auto scene = std::make_unique<Scene>();
    scene->m_name = name;
    scene->m_handle = m_nextSceneHandle++;
    scene->m_loaded = true;
    m_scenes.push_back(std::move(scene));
    if (m_active == nullptr) {
        m_active = m_scenes.back().get();
    }
    // The reference stays valid as m_scenes grows, because the vector holds pointers and the Scene
    // itself does not move.
    return *m_scenes.back();
}

bool World::IsSceneLoadable(const std::string& name) const { return m_sceneLoadable && m_sceneLoadable(name); }

bool World::BuildScene(const std::string& name, Scene& scene, std::string& error) {
    if (!m_sceneBuilder) {
        error = fmt::format("No scene source: cannot load scene '{}'", name);
        return false;
    }
    return m_sceneBuilder(name, scene, error);
}

// Makes the new scene active while it is built, so objects created through activeScene() land in
// it. On success it stays active and the caller decides whether to keep that; on failure the
// half-built scene is destroyed and the earlier active scene returns.
Scene* World::LoadSceneNow(const std::string& name, std::string& error) {
    Scene& scene = CreateScene(name);
    Scene* previousActive = m_active;
    m_active = &scene;
    if (!BuildScene(name, scene, error)) {
        m_lastSceneError = error;
        while (!scene.m_roots.empty()) {
            auto root = std::move(scene.m_roots.back());
            scene.m_roots.pop_back();
            DestroyTree(std::move(root));
        }
        m_scenes.erase(std::find_if(m_scenes.begin(), m_scenes.end(),
                                    [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; }));
        // With no active scene before the call, CreateScene has already made this one active, so
        // previousActive would point at the scene just erased.
        m_active = previousActive == &scene ? nullptr : previousActive;
        return nullptr;
    }
    Time::Mutable().levelLoadTime = Time::timeAsDouble();
    return &scene;
}

// Only queues the request. The scene is built by the next ProcessPendingLoads, at the start of a
// frame.
AsyncOperationPtr World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    m_pendingLoads.push_back({name, mode, op});
    return op;
}

AsyncOperationPtr World::UnloadSceneAsync(Scene& scene) {
    ++m_structureVersion;
    auto op = std::make_shared<AsyncOperation>();
    // A scene already unloading, or the persistent one, is left as it is; the caller still gets an
    // operation that completes.
    if (!scene.m_loaded || scene.m_persistent) {
        m_unloadsToComplete.push_back(op);
        return op;
    }
    // Hides the scene from queries right away, although its objects live on until
    // FinishPendingUnloads.
    scene.m_loaded = false;
    m_pendingUnloads.emplace_back(&scene, op);
    return op;
}

void World::ProcessPendingLoads() {
    // Taken before FinishPendingUnloads adds more, so an operation completes one frame after its
    // objects are gone.
    auto unloads = std::move(m_unloadsToComplete);
    m_unloadsToComplete.clear();
    for (auto& op : unloads) {
        op->Complete();
    }
    // An unload asked for between frames (after the last end of frame) still destroys the old objects
    // before anything requested with it wakes: a scene reloaded by name must not meet its old instance.
    if (!m_pendingUnloads.empty()) {
        FinishPendingUnloads();
        if (m_active == nullptr && !m_scenes.empty()) {
            m_active = m_scenes.front().get();
        }
    }
    // Scenes requested in the same frame are built in request order.
    auto loads = std::move(m_pendingLoads);
    m_pendingLoads.clear();
    for (auto& load : loads) {
        // The old scenes go before the new one is built, so a Single load that fails does not
        // bring them back.
        if (load.mode == LoadSceneMode::Single) {
            for (auto& s : m_scenes) {
                while (!s->m_roots.empty()) {
                    auto root = std::move(s->m_roots.back());
                    s->m_roots.pop_back();
                    DestroyTree(std::move(root));
                }
            }
            // An unload asked for by an OnDestroy above targets a scene that goes now: it is done.
            for (auto& [scene, op] : m_pendingUnloads) {
                m_unloadsToComplete.push_back(op);
            }
            m_pendingUnloads.clear();
            m_scenes.clear();
            m_active = nullptr;
        }
        std::string error;
        Scene* previousActive = m_active;
        Scene* scene = LoadSceneNow(load.name, error);
        if (scene == nullptr) {
            Log::Error(error);
        } else if (load.mode == LoadSceneMode::Single || previousActive == nullptr) {
            m_active = scene;
        } else {
            // An additive scene is built as the active one (its objects are created into it) but does
            // not take over: objects created later still go to the scene that was active.
            m_active = previousActive;
        }
        // Completes on failure too. The error itself is found in the log and in m_lastSceneError.
        load.operation->Complete();
    }
}

// ---------------------------------------------------------------------------------------------
// Queries and notifications

void World::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    auto walk = [&](Scene& scene) {
        for (size_t i = 0; i < scene.m_roots.size(); ++i) {
            if (!scene.m_roots[i]->VisitTree(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    };
    for (size_t i = 0; i < m_scenes.size(); ++i) {
        if (m_scenes[i]->m_loaded && !walk(*m_scenes[i])) {
            return;
        }
    }
    walk(*m_persistent);
}

// Sees active objects only and returns the first match, going from the oldest scene to the newest.
GameObject* World::FindByName(std::string_view name) {
    GameObject* found = nullptr;
    ForEachObject(false, [&](GameObject& o) {
        if (o.name() == name) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

// Splits at the first slash: "UI/Panel/Title" gives the root "UI" and the rest "Panel/Title". A
// path with no slash, or with nothing after it, names the root itself. Newer roots and scenes are
// tried first.
GameObject* World::FindByPath(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto search = [&](Scene& scene) -> GameObject* {
        for (auto it = scene.m_roots.rbegin(); it != scene.m_roots.rend(); ++it) {
            if ((*it)->name() == rootName) {
                if (rest.empty()) {
                    return it->get();
                }
                // If this root lacks the rest of the path, the search goes on, since another root
                // may have the same name.
                if (Transform* t = (*it)->transform().Find(rest)) {
                    return &t->gameObject();
                }
            }
        }
        return nullptr;
    };
    for (auto it = m_scenes.rbegin(); it != m_scenes.rend(); ++it) {
        if ((*it)->m_loaded) {
            if (GameObject* o = search(**it)) {
                return o;
            }
        }
    }
    return search(*m_persistent);
}

size_t World::objectCount() {
    size_t count = 0;
    ForEachObject(true, [&count](GameObject&) {
        ++count;
        return true;
    });
    return count;
}

void World::SendApplicationPause(bool paused) {
    // A copy, since a hook may add to m_live or cause it to be compacted; it can contain the null
    // holes. Unlike the frame hooks, this one does not wait for Start.
    std::vector<Component*> snapshot(m_live.begin(), m_live.end());
    for (Component* c : snapshot) {
        if (c != nullptr && c->isActiveAndEnabled()) {
            Guarded(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        }
    }
}

void World::SendApplicationQuit() {
    // Set before the hooks run, so the World already counts as quitting during them. Nothing is
    // destroyed here; the destructor does that.
    m_quitting = true;
    std::vector<Component*> snapshot(m_live.begin(), m_live.end());
    for (Component* c : snapshot) {
        if (c != nullptr && c->isActiveAndEnabled()) {
            Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
        }
    }
}

void World::SendLowMemory() {
    std::vector<Component*> snapshot(m_live.begin(), m_live.end());
    for (Component* c : snapshot) {
        if (c != nullptr && c->isActiveAndEnabled()) {
            Guarded(*c, "OnLowMemory", [c] { c->OnLowMemory(); });
        }
    }
}

}  // namespace engine
