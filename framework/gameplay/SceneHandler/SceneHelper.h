#pragma once
// Single-scene operations by name on top of engine::SceneManager. Loads are built next frame.

#include <string>

#include "engine/core/World.h"

namespace ZBGameplay {

struct SceneHelper {
    // Loads the active scene again by its name, replacing every scene.
    static void ReloadScene();
    // Loads the scene in `mode` when it is loadable; false (nothing requested) otherwise.
    static bool LoadSceneByName(const std::string& name, engine::LoadSceneMode mode);
    static bool IsSceneValid(const std::string& name);
    // Starts unloading the newest loaded scene of that name; false when none is loaded.
    static bool UnloadScene(const std::string& name);
};

} // namespace ZBGameplay
