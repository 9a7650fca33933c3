#include "app/Runner.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/UI.h"

namespace app {

void RegisterAllTypes() {
    engine::SceneRenderer::RegisterTypes();
    engine::UI::RegisterTypes();
}

void InstallSystems(engine::World& world) {
    // Each module that runs once per frame adds its systems here.
    engine::UI::Install(world);
}

}  // namespace app
