#pragma once
// Scene loading by name for game code: additive and single loads, unloads, the active scene.
// A load requested in frame N is built at the start of frame N+1 (Awake and OnEnable run then);
// an unload destroys the scene's objects at the end of frame N and completes in frame N+1.

#include <string>

#include "engine/core/World.h"

namespace engine {

class SceneManager {
public:
    static AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Same as LoadSceneAsync; the scene is present from the next frame.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts unloading the newest loaded scene of that name; null when there is none.
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static bool IsSceneLoadable(const std::string& name);
    static int sceneCount();
};

}  // namespace engine
