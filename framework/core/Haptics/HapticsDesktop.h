#pragma once
// The desktop back end: a computer has no vibration motor, so a pulse is written to the log at debug
// level ("Haptic: MEDIUM") and kept in a record (kind, game and real time, frame) that tests and the
// debug overlay read. Reports haptics as supported, so the player's switch behaves as on a phone.

#include <cstdint>
#include <deque>
#include <string_view>

#include "framework/core/Haptics/HapticsBase.h"

namespace ZBHaptics::Haptics {

struct HapticPulse {
    HapticType type = HapticType::SELECTION;
    double time = 0.0;         // scaled game time when it fired
    double unscaledTime = 0.0; // real time when it fired
    int64_t frame = 0;
};

class HapticsDesktop final : public HapticsBase {
public:
    // Oldest pulses are dropped beyond this, so a long run does not grow the record without bound.
    static constexpr size_t MAX_PULSES = 1024;

    static std::string_view TypeName(HapticType type); // "MEDIUM"; "UNKNOWN" outside the enumeration

    bool IsSupported() override { return true; }
    void Trigger(HapticType type) override;

    const std::deque<HapticPulse>& Pulses() const { return m_pulses; }
    void ClearPulses() { m_pulses.clear(); }

private:
    std::deque<HapticPulse> m_pulses;
};

} // namespace ZBHaptics::Haptics
