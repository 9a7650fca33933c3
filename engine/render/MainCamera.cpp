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
                return false;
            }
        }
        return true;
    });
    return found;
}

} // namespace engine
