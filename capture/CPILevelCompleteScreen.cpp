/*
 * Restarts the scene that holds this object, with a load mode that depends on whether that scene
 * is the active one.
 */
#include "capture/CPILevelCompleteScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

void CPILevelCompleteScreen::PressedContinue() {
    engine::World* world = engine::World::Current();
    engine::Scene* own = gameObject().scene();
    if (world == nullptr || own == nullptr || own == &world->persistentScene()) {
        engine::Log::Warning("CPILevelCompleteScreen: the overlay belongs to no staged scene; nothing to reload");
        return;
    }
    // A copy of the name stays usable after the unload request, whatever becomes of the scene.
    const std::string name = own->name();
    if (own == &world->activeScene()) {
        world->LoadSceneAsync(name, engine::LoadSceneMode::Single);
    } else {
        world->UnloadSceneAsync(*own);
        world->LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    }
}
