#include "app/Runner.h"

#include "engine/anim/Animation.h"
#include "engine/render/MeshRenderer.h"

namespace app {

void RegisterAllTypes() {
    engine::SceneRenderer::RegisterTypes();
    engine::Animation::RegisterTypes();
}

void InstallSystems(engine::World& world) {
    // Each module that runs once per frame adds its systems here.
    engine::Animation::Install(world);
}

}  // namespace app
