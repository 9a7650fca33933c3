/*
 * Calls a named method on the components of one object that have it, by way of the type registry.
 */
#include "engine/anim/AnimationEvents.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

int SendAnimationEvent(GameObject& target, const std::string& function, const std::string& argument) {
    // Collected before any call, so receivers that change the component list can't disturb the
    // loop over it.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target.components()) {
        const ComponentType* type = c->IsValid() ? TypeRegistry::Find(*c) : nullptr;
        if (type != nullptr && type->FindMethod(function) != nullptr) {
            receivers.emplace_back(c.get());
        }
    }
    for (const auto& ref : receivers) {
        // A receiver may destroy another receiver (or itself) at once.
        if (Component* c = ref.Get()) {
            TypeRegistry::Invoke(*c, function, argument);
        }
    }
    // A receiver destroyed before its turn still counts.
    return static_cast<int>(receivers.size());
}

} // namespace engine
