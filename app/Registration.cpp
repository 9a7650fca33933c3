#include "app/Runner.h"

#include "engine/render/MeshRenderer.h"
#include "framework/gameplay/SceneHandler/SceneHandler.h"
#include "game/GameRegistration.h"

namespace app {

void RegisterAllTypes() {
    engine::SceneRenderer::RegisterTypes();
    ZBGameplay::SceneHandler::RegisterTypes();
    RegisterGameTypes();
}

void InstallSystems(engine::World& /*world*/) {
    // Each module that runs once per frame adds its systems here.
}

}  // namespace app
