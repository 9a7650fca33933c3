#include "app/Runner.h"

#include "engine/render/MeshRenderer.h"

namespace app {

void RegisterAllTypes() {
    engine::SceneRenderer::RegisterTypes();
}

}  // namespace app
