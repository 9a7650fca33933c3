#pragma once
// Nine-way alignment of text in its rect and of children in a layout group.

#include <cstdint>

#include "engine/content/EnumNames.h"

namespace engine {

enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int32_t>(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (measured downwards from the top edge).
inline float VerticalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int32_t>(a) / 3) * 0.5f;
}

template <> struct EnumNames<TextAnchor> {
    static std::vector<std::pair<const char*, TextAnchor>> Get() {
        return {{"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
                {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
                {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
                {"LowerRight", TextAnchor::LowerRight}};
    }
};

} // namespace engine
