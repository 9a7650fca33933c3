#pragma once
// A set of physics layers as a bit mask (bit i: layer i), used to filter ray and box casts.
// In content: an integer (the raw mask, 256 = layer 8) or a list of layer names (["Cars", "Player"]).

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/content/Reflect.h"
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

template <>
struct FieldTraits<LayerMask> {
    static std::string TypeName() { return "layer mask (integer or list of layer names)"; }
    static bool Load(LayerMask& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (j.is_number_integer()) {
            const int64_t v = j.get<int64_t>();
            if (v < INT32_MIN || v > static_cast<int64_t>(UINT32_MAX)) {
                error = "layer mask out of range";
                return false;
            }
            out = LayerMask(static_cast<uint32_t>(v));  // -1 (every layer) wraps to all bits
            return true;
        }
        if (j.is_array()) {
            LayerMask mask;
            for (const auto& name : j) {
                const int32_t layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
                if (layer < 0) {
                    error = name.is_string() ? "unknown layer name \"" + name.get<std::string>() + "\""
                                             : "expected " + TypeName();
                    return false;
                }
                mask.value |= 1u << layer;
            }
            out = mask;
            return true;
        }
        error = "expected " + TypeName();
        return false;
    }
    static nlohmann::json Save(const LayerMask& v) { return v.value; }
};

}  // namespace engine
