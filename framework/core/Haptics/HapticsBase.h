#pragma once
// A platform's way of producing one haptic pulse. The manager asks IsSupported once at start-up and
// hands every allowed pulse to Trigger.

#include "framework/core/HapticType.h"

namespace ZBHaptics::Haptics {

class HapticsBase {
public:
    virtual ~HapticsBase() = default;
    virtual bool IsSupported() = 0;
    virtual void Trigger(HapticType type) = 0;
};

} // namespace ZBHaptics::Haptics
