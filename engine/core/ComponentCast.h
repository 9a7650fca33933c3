#pragma once
// A cheap checked downcast for components, for the per-frame paths (GetComponent, the UI and scene
// walks). `dynamic_cast` walks the class hierarchy on every call; this remembers, per target type, the
// answer for each concrete type it has seen (keyed by the type's type_info), so a repeat costs one
// virtual type lookup and a table probe. Same answers as dynamic_cast<T*> for every component type.

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {
namespace component_cast_detail {

inline constexpr std::ptrdiff_t NOT_A_MATCH = PTRDIFF_MIN;
inline constexpr size_t SLOTS = 64; // power of two; a game has a few hundred component types

struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = NOT_A_MATCH; // from the Component subobject to the T subobject
};

// One table per target type and thread (the loaders may walk objects off the main thread).
template <class T> Slot* Table() {
    thread_local Slot s_slots[SLOTS];
    return s_slots;
}

inline size_t SlotOf(const std::type_info* type) {
    const auto bits = reinterpret_cast<uintptr_t>(type);
    return static_cast<size_t>((bits >> 4) ^ (bits >> 11)) & (SLOTS - 1);
}

} // namespace component_cast_detail

// The component as a T, or null when it is not one (or is null). C is Component (or any polymorphic base);
// it is a parameter so that this header needs no complete Component (GameObject.h includes it).
template <class T, class C> T* ComponentCast(C* component) {
    namespace d = component_cast_detail;
    if (component == nullptr) {
        return nullptr;
    }
    const std::type_info* type = &typeid(*component);
    d::Slot& slot = d::Table<T>()[d::SlotOf(type)];
    if (slot.type != type) {
        // A miss (first sight, or a collision in the table): ask the compiler's cast once and remember it.
        T* typed = dynamic_cast<T*>(component);
        slot.type = type;
        slot.offset = typed != nullptr ? reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(component)
                                       : d::NOT_A_MATCH;
    }
    if (slot.offset == d::NOT_A_MATCH) {
        return nullptr;
    }
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset);
}

} // namespace engine
