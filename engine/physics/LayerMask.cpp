#include "engine/physics/LayerMask.h"

#include <fmt/format.h>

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

}  // namespace engine
