#pragma once
// Easing curves for tweens: map normalised time t in [0, 1] to progress. Every curve gives exactly 0
// at t <= 0 and exactly 1 at t >= 1; Back and Elastic overshoot in between (OutBack peaks near 1.1).
// Content names them by their enum names ("OutBack", "InOutSine").

#include <string_view>

#include "engine/content/EnumNames.h"

namespace engine {

enum class EaseType : int32_t {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

struct Ease {
    // Overshoot of the Back family (about 10 % past the end for OutBack).
    static constexpr float BACK_OVERSHOOT = 1.70158f;

    // Progress at normalised time t; t outside [0, 1] is clamped. An unknown type is linear.
    static float Evaluate(EaseType type, float t);
    // "OutBack" → EaseType::OutBack; false (and `out` untouched) for an unknown name.
    static bool FromName(std::string_view name, EaseType& out);
    // The content name of `type`; "Linear" for an out-of-range value.
    static const char* Name(EaseType type);
};

template <> struct EnumNames<EaseType> { static std::vector<std::pair<const char*, EaseType>> Get(); };

} // namespace engine
