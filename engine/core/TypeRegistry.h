#pragma once
// The component type registry: each type registers its name, a factory, a clone function, its
// serialised fields and its invocable methods. One registry serves scene and template loading,
// Instantiate's clone, button and animation-event bindings and the debug menu.

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class LoadContext;  // engine/content: resolves local ids and resource paths while loading

// Old handle → object of the clone, used to point references inside a cloned tree at the clone.
using RefRemap = std::unordered_map<uint64_t, Object*>;
inline uint64_t RemapKey(Handle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }

// One function of a registered field or method: a plain function and the member it works on (a
// pointer to a data member or a member function, kept as bytes), called as `fn(args...)`. Each member
// kind of each type gets one plain function, where a std::function per member made registration
// units slow to compile.
template <class Signature> class MemberFunction;

template <class R, class... Args> class MemberFunction<R(Args...)> {
public:
    using Call = R (*)(const void* member, Args...);

    MemberFunction() = default;
    template <class Member> MemberFunction(Call call, Member member) : m_call(call) {
        static_assert(sizeof(Member) <= sizeof(m_member) && std::is_trivially_copyable_v<Member>);
        std::memcpy(m_member, &member, sizeof(Member));
    }

    R operator()(Args... args) const { return m_call(m_member, static_cast<Args>(args)...); }
    explicit operator bool() const { return m_call != nullptr; }

private:
    Call m_call = nullptr;
    alignas(16) unsigned char m_member[16] = {};
};

// The member a MemberFunction's call receives, as the type it was stored from.
template <class Member> Member UnpackMember(const void* stored) {
    Member member;
    std::memcpy(&member, stored, sizeof(Member));
    return member;
}

// A serialised field of a component or record. `owner` is the object as its own registered type
// (ComponentType::cast gives it for a component).
struct FieldInfo {
    std::string name;      // as authored: "m_speedLimit"
    std::string typeName;  // what the loader expects, for error messages: "float", "list of int"
    // Reads the authored value; returns false and fills `error` with what was expected.
    MemberFunction<bool(void* owner, const nlohmann::json&, LoadContext&, std::string& error)> load;
    // Points references that target objects of a cloned tree at their copies; empty when the field
    // holds no references.
    MemberFunction<void(void* owner, const RefRemap&)> remap;
    // Current value as JSON (the debug menu and object dumps).
    MemberFunction<nlohmann::json(const void* owner)> save;
    // Animation writes: sets a number, flag or vector field from `count` floats (1 for numbers and
    // flags, where a flag is set when the value is at least 0.5; 2-4 for vectors and colours). Empty for
    // fields an animation cannot drive.
    MemberFunction<void(void* owner, const float* values, int count)> setFloats;
    int floatCount = 0;  // how many floats setFloats takes (0: not animatable)
};

// A method callable by name from authored bindings: buttons, animation events, hooks. The argument
// is empty for zero-argument methods.
struct MethodInfo {
    std::string name;
    MemberFunction<void(Component&, const std::string& argument)> invoke;
};

struct ComponentType {
    std::string name;  // namespace-qualified: "ZBCore::Bootstrap", "Car"
    std::type_index type = typeid(void);
    std::unique_ptr<Component> (*create)() = nullptr;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    void* (*cast)(Component&) = nullptr; // the component as its own type, for fields
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const ComponentType* base = nullptr;  // fields and methods of the base type are inherited

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

class TypeRegistry {
public:
    static ComponentType* Find(std::string_view name);
    static ComponentType* Find(std::type_index type);
    static ComponentType* Find(const Component& component) { return Find(std::type_index(typeid(component))); }
    // Adds or returns the type entry for T.
    static ComponentType& Add(std::string name, std::type_index type);
    static std::vector<const ComponentType*> All();
    // Calls a registered method by name on a component. Logs an error and returns false when the
    // component's type has no such method.
    static bool Invoke(Component& component, std::string_view method, const std::string& argument = {});
    // Copy of `component` through its registered clone; null (with an error logged) when unregistered.
    static std::unique_ptr<Component> Clone(const Component& component);
    // Remaps every registered reference field of `component`.
    static void Remap(Component& component, const RefRemap& remap);

private:
    struct Store {
        std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
        std::unordered_map<std::type_index, ComponentType*> byType;
    };
    static Store& GetStore();
};

}  // namespace engine
