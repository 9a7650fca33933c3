/*
 * Finds the scene's camera by walking the current world, and packs a camera's lens settings
 * together with its object's pose into a CameraDesc.
 */
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

Camera* Camera::main() {
    World* world = World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    Camera* found = nullptr;
    world->ForEachObject(false, [&found](GameObject& object) {
        for (Camera* camera : object.GetComponents<Camera>()) {
            if (camera->enabled()) {
                found = camera;
                // Ends the walk at the first enabled camera; going on would let a later one
                // overwrite found.
                return false;
            }
        }
        return true;
    });
    return found;
}

CameraDesc Camera::Describe() const {
    CameraDesc desc;
    desc.position = transform().position();
    desc.rotation = transform().rotation();
    desc.verticalFovDegrees = m_fieldOfView;
    desc.nearClip = m_nearClip;
    desc.farClip = m_farClip;
    desc.clearColor = m_clearColor;
    desc.viewportRect = m_viewportRect;
    return desc;
}

} // namespace engine
