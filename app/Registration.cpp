#include "app/Runner.h"

#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

namespace app {

void RegisterAllTypes() {
    engine::SceneRenderer::RegisterTypes();
    engine::Physics::RegisterTypes();
    engine::Nav::RegisterTypes();
}

void InstallSystems(engine::World& world) {
    // Each module that runs once per frame adds its systems here.
    engine::Physics::Install(world);
    engine::Nav::Install(world);
}

}  // namespace app
