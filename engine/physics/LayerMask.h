#pragma once
// A set of physics layers as a bit mask (bit i: layer i), used to filter ray and box casts.
// In content: an integer (the raw mask, 256 = layer 8) or a list of layer names (["Cars", "Player"]).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/content/FieldTraitsFwd.h"
#include "engine/physics/Layers.h"

namespace engine {

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask None() { return LayerMask(0u); }
    static constexpr LayerMask Layer(int32_t layer) {
        return layer >= 0 && layer < Layers::COUNT ? LayerMask(1u << layer) : LayerMask();
    }
    // Mask of the named layers; unknown names are logged and left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int32_t layer) const {
        return layer >= 0 && layer < Layers::COUNT && (value & (1u << layer)) != 0;
    }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.value | b.value); }
};

// In content: the raw mask or a list of layer names (defined in LayerMask.cpp).
template <>
struct FieldTraits<LayerMask> {
    static std::string TypeName();
    static bool Load(LayerMask& out, const nlohmann::json& j, LoadContext& ctx, std::string& error);
    static nlohmann::json Save(const LayerMask& v);
};

}  // namespace engine
