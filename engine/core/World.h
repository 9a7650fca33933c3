#pragma once
// Owns everything alive: the loaded scenes, the objects kept across scene loads, the update lists,
// the routine scheduler and the frame clock. One world is current at a time (World::Current()).
//
// One frame (Step): scene loads requested last frame → Start of new components → fixed steps
// (FixedUpdate, physics, contacts, fixed-step routines) → pre-update systems (UI events) → Update →
// routines → animation systems → LateUpdate → camera systems → render systems → end-of-frame
// routines → deferred destroys and unloads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

class RoutineScheduler;

enum class FramePhase : int32_t {
    FixedStep = 0,  // after FixedUpdate of each fixed step: physics step and contact dispatch
    PreUpdate,      // before Update: the UI event system
    Animation,      // after routines: animators, agents, tweens
    PostLateUpdate, // after LateUpdate: the camera brain
    Render,         // drawing
    Count
};

enum class LoadSceneMode : int32_t { Single = 0, Additive = 1 };

class World {
public:
    using SceneBuilder = std::function<bool(const std::string& name, Scene& scene, std::string& error)>;
    using SystemFn = std::function<void()>;

    // The per-frame hooks, as bits (see Component::Update).
    static constexpr uint8_t HOOK_FIXED_UPDATE = 1;
    static constexpr uint8_t HOOK_UPDATE = 2;
    static constexpr uint8_t HOOK_LATE_UPDATE = 4;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that objects are created in; set by the constructor, cleared by the destructor.
    static World* Current();
    uint64_t id() const { return m_id; }

    // Advances one frame by `unscaledDeltaSeconds` of real time.
    void Step(float unscaledDeltaSeconds);

    // Scenes.
    Scene& activeScene();
    void SetActiveScene(Scene& scene);
    Scene* GetSceneByName(const std::string& name);  // the newest loaded instance
    std::vector<Scene*> loadedScenes();
    Scene& persistentScene() { return *m_persistent; }
    // Creates an empty scene at once (tests, and the first scene of a run).
    Scene& CreateScene(const std::string& name);
    // Requested now, built at the start of the next frame (Awake and OnEnable run then).
    AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Destroys the scene's objects at the end of this frame; done on the next frame.
    AsyncOperationPtr UnloadSceneAsync(Scene& scene);
    // Builds a scene now, in this call (the first scene of a run). Returns null and sets `error` on failure.
    Scene* LoadSceneNow(const std::string& name, std::string& error);
    void SetSceneBuilder(SceneBuilder builder) { m_sceneBuilder = std::move(builder); }
    void SetSceneLoadableQuery(std::function<bool(const std::string&)> query) { m_sceneLoadable = std::move(query); }
    bool IsSceneLoadable(const std::string& name) const;
    // The last scene build error (a failed LoadSceneAsync logs it and sets this).
    const std::string& lastSceneError() const { return m_lastSceneError; }

    // Objects.
    // Deep clone of `original` as it is now, references inside the clone remapped to the clone.
    // Awake and OnEnable of the clone's active components run before this returns.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    // Deep copy of `original` that belongs to no scene yet: nothing in it wakes until AddRoot places it.
    std::unique_ptr<GameObject> CloneDetached(const GameObject& original);
    // Places a detached tree as the last root of `scene`; its active objects wake now.
    void AddRoot(std::unique_ptr<GameObject> root, Scene& scene) { PlaceRoot(std::move(root), scene); }
    // Deferred to the end of the frame (or after `delaySeconds` of game time).
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    // Runs OnDisable / OnDestroy now and removes the component; memory is freed at the end of the frame.
    void DestroyImmediate(Component* component);
    // Moves the object's root into the persistent scene, out of its scene's lifetime.
    void DontDestroyOnLoad(GameObject* object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObject(includeInactive, [&found](GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> result;
        ForEachObject(includeInactive, [&result](GameObject& o) {
            for (T* c : o.GetComponents<T>()) {
                result.push_back(c);
            }
            return true;
        });
        return result;
    }
    GameObject* FindByName(std::string_view name);
    // Object at a path of names from a scene root ("GameScreen/CopScene/PullOverButton"), including
    // inactive objects; the newest scene wins.
    GameObject* FindByPath(std::string_view path);
    // Visits every object of every loaded scene and the persistent scene; stops when `visit` is false.
    void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit);

    // Systems of the modules above core, called in their phase in registration order.
    int AddSystem(FramePhase phase, SystemFn fn);
    void RemoveSystem(int id);

    // Application notifications, delivered to every active and enabled component that has woken.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void SendLowMemory();
    bool isQuitting() const { return m_quitting; }
    // Asks the runner to stop after this frame (through the quit path).
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    RoutineScheduler& routines() { return *m_routines; }

    // Counters for tests, benchmarks and the debug overlay.
    size_t liveComponentCount() const;
    size_t objectCount();
    // Changes whenever the object trees may have changed shape: an object created, destroyed, activated,
    // deactivated, reparented or moved among its siblings, a component woken, enabled, disabled or removed,
    // a scene created or unloaded. Equal values mean every object and component seen then is still alive and
    // where it was (field values may have changed).
    uint64_t structureVersion() const { return m_structureVersion; }
    void NoteStructureChange() { ++m_structureVersion; }

    // Internal: called by GameObject / Component.
    void OnObjectActivated(GameObject& object);
    void OnObjectDeactivated(GameObject& object);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);

private:
    struct DelayedDestroy {
        Ref<GameObject> object;
        double dueTime;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        AsyncOperationPtr operation;
    };
    struct System {
        int id;
        FramePhase phase;
        SystemFn fn;
    };

    void RunSystems(FramePhase phase);
    void RunStarts();
    void ProcessPendingLoads();
    void ProcessDestroys();
    void FinishPendingUnloads();
    void DestroyTree(std::unique_ptr<GameObject> object);
    void RemoveFromLive(Component& component);
    std::unique_ptr<GameObject> DetachObject(GameObject& object);
    void PlaceRoot(std::unique_ptr<GameObject> root, Scene& scene);
    friend class Transform;
    friend class GameObject;
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    bool BuildScene(const std::string& name, Scene& scene, std::string& error);
    template <class Hook>
    void ForEachStarted(const char* hookName, uint8_t hookBit, Hook&& hook);

    static World* s_current;
    uint64_t m_id;
    uint64_t m_structureVersion = 1;
    int32_t m_nextSceneHandle = 1;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
    std::vector<Component*> m_live;          // awoken components in wake order; null where removed
    // Beside m_live: the HOOK_* bits a component has no override for, so the loops skip it without
    // touching it.
    std::vector<uint8_t> m_liveUnused;
    size_t m_liveHoles = 0;
    std::vector<Component*> m_liveSnapshot;  // reused each phase
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::vector<DelayedDestroy> m_delayedDestroys;
    std::vector<std::unique_ptr<Component>> m_graveyard;
    std::vector<PendingLoad> m_pendingLoads;
    std::vector<std::pair<Scene*, AsyncOperationPtr>> m_pendingUnloads;
    std::vector<AsyncOperationPtr> m_unloadsToComplete;
    std::vector<System> m_systems;
    int m_nextSystemId = 1;
    SceneBuilder m_sceneBuilder;
    std::function<bool(const std::string&)> m_sceneLoadable;
    std::string m_lastSceneError;
    std::unique_ptr<RoutineScheduler> m_routines;
    double m_fixedAccumulator = 0.0;
    bool m_quitting = false;
    bool m_quitRequested = false;
};

}  // namespace engine
