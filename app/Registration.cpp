#include "app/Runner.h"

#include "engine/render/MeshRenderer.h"

namespace app {

void RegisterAllTypes() {
    engine::SceneRenderer::RegisterTypes();
}

void InstallSystems(engine::World& /*world*/) {
    // Each module that runs once per frame adds its systems here.
}

}  // namespace app
