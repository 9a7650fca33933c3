/*
 * Forwards scene requests to the current world, looked up afresh on each call, and keeps no state
 * of its own. With no current world, queries answer null, false or 0.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Check.h"

namespace engine {

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    World* world = World::Current();
    ENGINE_FAIL_COND_V(world == nullptr, nullptr);
    return world->LoadSceneAsync(name, mode);
}

// The operation is dropped, so a caller that needs to follow the load should use LoadSceneAsync.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { LoadSceneAsync(name, mode); }

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    World* world = World::Current();
    ENGINE_FAIL_COND_V(world == nullptr, nullptr);
    Scene* scene = world->GetSceneByName(name);
    // An unknown name yields null rather than an operation, so check the result before using it.
    if (scene == nullptr) {
        return nullptr;
    }
    return world->UnloadSceneAsync(*scene);
}

// Null only when there is no current world.
Scene* SceneManager::GetActiveScene() {
    World* world = World::Current();
    return world != nullptr ? &world->activeScene() : nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    World* world = World::Current();
    return world != nullptr ? world->GetSceneByName(name) : nullptr;
}

bool SceneManager::IsSceneLoadable(const std::string& name) {
    World* world = World::Current();
    return world != nullptr && world->IsSceneLoadable(name);
}

int SceneManager::sceneCount() {
    World* world = World::Current();
    return world != nullptr ? static_cast<int>(world->loadedScenes().size()) : 0;
}

}  // namespace engine
