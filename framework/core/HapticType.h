#pragma once
// Kinds of haptic pulse. The haptics manager names this type as its own nested HapticType.

#include <cstdint>

namespace ZBHaptics::Haptics {

enum class HapticType : int32_t {
    SELECTION = 0,
    LIGHT = 1,
    MEDIUM = 2,
    HEAVY = 3,
    NOTIFICATION = 4,
    SUCCESS = 5,
    WARNING = 6,
    FAIL = 7,
};

} // namespace ZBHaptics::Haptics
