/*
 * Builds layer masks from names and reads and writes them as content. Names are resolved through
 * Layers::NameToLayer, so the result depends on the layer names in force at that moment. GetMask
 * skips an unknown name and goes on, whereas Load rejects the whole value.
 */
#include "engine/physics/LayerMask.h"

#include <climits>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int32_t layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Error(fmt::format("Unknown layer name \"{}\"", name));
            continue;
        }
        mask.value |= 1u << layer;
    }
    return mask;
}

std::string FieldTraits<LayerMask>::TypeName() {
    return "layer mask (integer or list of layer names)";
}

bool FieldTraits<LayerMask>::Load(LayerMask& out, const nlohmann::json& j, LoadContext&, std::string& error) {
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        // The range spans both signed and unsigned 32-bit spellings of a mask.
        if (v < INT32_MIN || v > static_cast<int64_t>(UINT32_MAX)) {
            error = "layer mask out of range";
            return false;
        }
        out = LayerMask(static_cast<uint32_t>(v)); // -1 (every layer) wraps to all bits
        return true;
    }
    if (j.is_array()) {
        // Collected in a local mask so that a bad entry halfway through the list leaves out
        // untouched.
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

nlohmann::json FieldTraits<LayerMask>::Save(const LayerMask& v) {
    // Saving always gives the raw number, so ["Cars", "Player"] with the built-in names comes back
    // as 256 + 512 = 768.
    return v.value;
}

}  // namespace engine
