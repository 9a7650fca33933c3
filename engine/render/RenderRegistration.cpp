/*
 * Registers the renderer's scene component types by string name; DirectionalLightComponent goes in
 * as engine::DirectionalLight, without its class name's suffix.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/Reflect.h"
#include "engine/render/LineRenderer.h"

namespace engine {

void SceneRenderer::RegisterTypes() {
    RegisterComponent<MeshRenderer>("engine::MeshRenderer");
    RegisterComponent<Camera>("engine::Camera");
    RegisterComponent<DirectionalLightComponent>("engine::DirectionalLight");
    RegisterComponent<LineRenderer>("engine::LineRenderer");
}

} // namespace engine
