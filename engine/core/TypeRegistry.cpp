/*
 * Keeps one entry per component type and serves lookup, calls by method name, cloning and
 * reference remapping from it. The name map owns the entries and the type map points at the same
 * ones. Invoke, Clone and Remap find the entry by the component's dynamic type, so a derived type
 * needs its own registration even when its base has one.
 */
#include "engine/core/TypeRegistry.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    // The most derived type is searched first, so its field hides a base field of the same name.
    // The result points into the `fields` vector and may dangle once that vector grows.
    for (const ComponentType* t = this; t != nullptr; t = t->base) {
        for (const auto& f : t->fields) {
            if (f.name == fieldName) {
                return &f;
            }
        }
    }
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view methodName) const {
    for (const ComponentType* t = this; t != nullptr; t = t->base) {
        for (const auto& m : t->methods) {
            if (m.name == methodName) {
                return &m;
            }
        }
    }
    return nullptr;
}

TypeRegistry::Store& TypeRegistry::GetStore() {
    // Built on first use, so static initialisers elsewhere can register types in any order.
    static Store s_store;
    return s_store;
}

ComponentType* TypeRegistry::Find(std::string_view name) {
    auto& store = GetStore();
    auto it = store.byName.find(name);
    return it != store.byName.end() ? it->second.get() : nullptr;
}

ComponentType* TypeRegistry::Find(std::type_index type) {
    auto& store = GetStore();
    auto it = store.byType.find(type);
    return it != store.byType.end() ? it->second : nullptr;
}

ComponentType& TypeRegistry::Add(std::string name, std::type_index type) {
    auto& store = GetStore();
    // The type decides, not the name: adding a known type again returns its entry and ignores the
    // new name.
    if (ComponentType* existing = Find(type)) {
        return *existing;
    }
    auto entry = std::make_unique<ComponentType>();
    entry->name = name;
    entry->type = type;
    ComponentType* raw = entry.get();
    store.byName[name] = std::move(entry);
    store.byType[type] = raw;
    return *raw;
}

// The order is by name, because byName is a sorted map.
std::vector<const ComponentType*> TypeRegistry::All() {
    std::vector<const ComponentType*> all;
    for (const auto& [name, type] : GetStore().byName) {
        all.push_back(type.get());
    }
    return all;
}

bool TypeRegistry::Invoke(Component& component, std::string_view method, const std::string& argument) {
    const ComponentType* type = Find(component);
    const MethodInfo* info = type != nullptr ? type->FindMethod(method) : nullptr;
    if (info == nullptr) {
        Log::Error(fmt::format("No method '{}' on component {}", method, component.TypeName()));
        return false;
    }
    info->invoke(component, argument);
    return true;
}

std::unique_ptr<Component> TypeRegistry::Clone(const Component& component) {
    const ComponentType* type = Find(component);
    // An entry made by Add has a null clone function until registration fills it in.
    if (type == nullptr || !type->clone) {
        Log::Error(fmt::format("Cannot clone unregistered component {}", component.TypeName()));
        return nullptr;
    }
    return type->clone(component);
}

void TypeRegistry::Remap(Component& component, const RefRemap& remap) {
    const ComponentType* type = Find(component);
    if (type == nullptr || !type->cast) {
        return;
    }
    void* owner = type->cast(component);
    // Inherited fields are listed only in the base entries, so the whole chain is walked.
    for (const ComponentType* t = type; t != nullptr; t = t->base) {
        for (const auto& f : t->fields) {
            // Fields without references have an empty remap, and calling it would go through a
            // null function pointer.
            if (f.remap) {
                f.remap(owner, remap);
            }
        }
    }
}

}  // namespace engine
