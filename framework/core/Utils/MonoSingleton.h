#pragma once
// Base of every manager that exists once and is reached from anywhere through Instance(). The first
// instance found or created is registered, survives scene loads and runs Init() exactly once; a
// second instance that wakes destroys itself. Static state belongs to the current world, so a new
// world (a test, a restart of the run) starts afresh.
//
// A manager that overrides Awake must call MonoSingleton<T>::Awake() first.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace ZBCore::Utils {

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The registered instance, found in the loaded scenes (woken or not) or created; null while the
    // application quits.
    static T* Instance() {
        SyncWithWorld();
        if (T* existing = s_instance.Get()) {
            return existing;
        }
        engine::World* world = engine::World::Current();
        if (world == nullptr || s_isQuitting || world->isQuitting()) {
            return nullptr;
        }
        T* found = world->FindObjectOfType<T>(true);
        if (found == nullptr) {
            engine::GameObject* object = engine::GameObject::Create(TypeNameOf());
            s_creating = true;
            found = object->AddComponent<T>();
            s_creating = false;
            found->m_isTemporaryInstance = true;
        }
        s_instance = found;
        InitializeOnce(*found);
        return found;
    }

    bool isTemporaryInstance() const { return m_isTemporaryInstance; }
    virtual bool PerisistBetweenScenes() const { return false; }
    // Loads saved state and subscribes; runs once per type and run.
    virtual void Init() {}

    void Awake() override {
        SyncWithWorld();
        T* self = static_cast<T*>(this);
        if (s_creating) {
            return;  // Instance() registers and initialises the object it is creating
        }
        if (!s_instance.Get()) {
            s_instance = self;
        } else if (s_instance.Get() != self) {
            engine::World::Current()->DestroyImmediate(this);
            return;
        }
        InitializeOnce(*self);
    }

    void OnApplicationQuit() override { s_isQuitting = true; }

    // The namespace-qualified name that a created instance's object carries.
    static std::string TypeNameOf() {
        if (const engine::ComponentType* type = engine::TypeRegistry::Find(std::type_index(typeid(T)))) {
            return type->name;
        }
        return typeid(T).name();
    }

protected:
    MonoSingleton() = default;
    MonoSingleton(const MonoSingleton& other) : engine::Component(other) {}

private:
    static void InitializeOnce(T& instance) {
        if (s_isInitialized) {
            return;
        }
        engine::World::Current()->DontDestroyOnLoad(&instance.gameObject());
        s_isInitialized = true;
        instance.Init();
    }
    static void SyncWithWorld() {
        engine::World* world = engine::World::Current();
        const uint64_t id = world != nullptr ? world->id() : 0;
        if (id != s_worldId) {
            s_worldId = id;
            s_instance = nullptr;
            s_isInitialized = false;
            s_isQuitting = false;
            s_creating = false;
        }
    }

    bool m_isTemporaryInstance = false;
    static inline engine::Ref<T> s_instance;
    static inline bool s_isInitialized = false;
    static inline bool s_isQuitting = false;
    static inline bool s_creating = false;
    static inline uint64_t s_worldId = 0;
};

}  // namespace ZBCore::Utils
