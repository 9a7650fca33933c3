#include "engine/ui/UIBinding.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"

namespace engine {

void UIBinding::Invoke(const std::string& fallbackArgument) const {
    Component* component = target.Get();
    if (component == nullptr || method.empty()) {
        return;
    }
    const std::string& arg = argument.empty() ? fallbackArgument : argument;
    const ComponentType* type = TypeRegistry::Find(*component);
    if (type == nullptr || type->FindMethod(method) == nullptr) {
        // The reference may name the object: take the first component there that has the method.
        for (const auto& other : component->gameObject().components()) {
            const ComponentType* t = TypeRegistry::Find(*other);
            if (t != nullptr && t->FindMethod(method) != nullptr && other->IsValid()) {
                TypeRegistry::Invoke(*other, method, arg);
                return;
            }
        }
    }
    TypeRegistry::Invoke(*component, method, arg);
}

void UIBinding::InvokeAll(const std::vector<UIBinding>& bindings, const std::string& fallbackArgument) {
    // A handler may change the list (or destroy the control); walk a copy.
    const std::vector<UIBinding> snapshot = bindings;
    for (const UIBinding& b : snapshot) {
        b.Invoke(fallbackArgument);
    }
}

} // namespace engine
