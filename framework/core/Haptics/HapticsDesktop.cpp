/*
 * Stands in for a vibration motor by logging each pulse's name and keeping a bounded history of
 * pulses.
 */
#include "framework/core/Haptics/HapticsDesktop.h"

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "framework/core/Log/Debugger.h"

namespace ZBHaptics::Haptics {

std::string_view HapticsDesktop::TypeName(HapticType type) {
    switch (type) {
    case HapticType::SELECTION:
        return "SELECTION";
    case HapticType::LIGHT:
        return "LIGHT";
    case HapticType::MEDIUM:
        return "MEDIUM";
    case HapticType::HEAVY:
        return "HEAVY";
    case HapticType::NOTIFICATION:
        return "NOTIFICATION";
    case HapticType::SUCCESS:
        return "SUCCESS";
    case HapticType::WARNING:
        return "WARNING";
    case HapticType::FAIL:
        return "FAIL";
    }
    // Reached only by a value cast from outside the enumeration, since every listed kind returns
    // above.
    return "UNKNOWN";
}

void HapticsDesktop::Trigger(HapticType type) {
    // Room is made before adding, so the record never exceeds MAX_PULSES: with 1024 held, the
    // oldest goes and the new pulse brings it back to 1024.
    if (m_pulses.size() >= MAX_PULSES) {
        m_pulses.pop_front();
    }
    m_pulses.push_back(
        {type, engine::Time::timeAsDouble(), engine::Time::unscaledTimeAsDouble(), engine::Time::frameCount()});
    ZB_LOG_DEBUG(ZBCore::LogSystem::HAPTICS, "Haptic: {}", TypeName(type));
}

} // namespace ZBHaptics::Haptics
