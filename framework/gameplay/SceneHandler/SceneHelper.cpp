/*
 * Thin wrappers that check a scene's state before asking the scene manager to act, so callers get
 * a plain bool.
 */
#include "framework/gameplay/SceneHandler/SceneHelper.h"

#include "engine/scene/SceneManager.h"

namespace ZBGameplay {

void SceneHelper::ReloadScene() {
    // Without an active scene there is no name to load, and the call does nothing.
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) {
        engine::SceneManager::LoadScene(active->name(), engine::LoadSceneMode::Single);
    }
}

bool SceneHelper::LoadSceneByName(const std::string& name, engine::LoadSceneMode mode) {
    if (!engine::SceneManager::IsSceneLoadable(name)) {
        return false;
    }
    engine::SceneManager::LoadSceneAsync(name, mode);
    return true;
}

bool SceneHelper::IsSceneValid(const std::string& name) {
    return engine::SceneManager::IsSceneLoadable(name);
}

// True means the unload was accepted, not that it has finished.
bool SceneHelper::UnloadScene(const std::string& name) {
    engine::Scene* scene = engine::SceneManager::GetSceneByName(name);
    if (scene == nullptr || !scene->isValid()) {
        return false;
    }
    return engine::SceneManager::UnloadSceneAsync(name) != nullptr;
}

} // namespace ZBGameplay
