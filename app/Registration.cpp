#include "app/Runner.h"

#include "engine/camera/CameraSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace app {

void RegisterAllTypes() {
    engine::SceneRenderer::RegisterTypes();
    engine::CameraSystem::RegisterTypes();
}

void InstallSystems(engine::World& world) {
    // Each module that runs once per frame adds its systems here.
    engine::Tween::Install(world);
    engine::CameraSystem::Install(world);
}

}  // namespace app
