#pragma once
// Base of everything placed on a game object. Lifecycle hooks are virtual and empty by default; the
// world calls them in the frame order of engine/core/README.md.

#include <cstdint>
#include <string>

#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineOwner.h"

namespace engine {

class Routine;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    // The registered type name ("ZBCore::Bootstrap"), or the compiler's name when unregistered.
    std::string TypeName() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    template <class T>
    T* GetComponent() const;
    bool CompareTag(std::string_view tag) const;

    // Starts `routine` owned by this component: its body runs up to its first wait before this returns.
    // The routine stops when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three per-frame hooks tell the world that this type has none of its
    // own, and the world stops calling them (most components have no Update, and walking thousands
    // of them three times a frame costs more than the ones that do). An override must therefore not
    // call the base version.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}

    bool hasAwoken() const { return m_awoken; }
    bool hasStarted() const { return m_started; }
    // Set when OnDestroy is about to run; GetComponent no longer finds it.
    bool isDestroyed() const { return m_destroyed; }

protected:
    Component() = default;
    // Clones copy the authored state; the lifecycle starts afresh on the copy.
    Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

private:
    friend class GameObject;
    friend class World;

    GameObject* m_gameObject = nullptr;  // structural: the object owns this component
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false;  // between OnEnable and OnDisable
    bool m_destroyed = false;
    bool m_startQueued = false;
    uint8_t m_unusedHooks = 0;  // World::HOOK_* bits whose base version ran
    int32_t m_liveIndex = -1;  // slot in the world's update list
    RoutineOwner m_routineOwner;  // this component as the owner of its routines
};

}  // namespace engine

#include "engine/core/GameObject.h"
