#pragma once
// Base of the labels that count towards a value (coins, resources): every m_valueDelay seconds of game
// time the shown value moves by (target - shown) / m_valueInterpSpeed truncated toward zero, and at
// least one unit; a speed below 1 counts as 1. Optional haptic ticks while it counts. A new target while
// counting first jumps the shown value to the previous target.

#include <cstdint>

#include "engine/core/Component.h"
#include "framework/core/HapticType.h"

namespace engine {
class Routine;
}

namespace ZBGameplay {

class CountingLabel : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_valueInterpSpeed", &CountingLabel::m_valueInterpSpeed)
            .Field("m_valueDelay", &CountingLabel::m_valueDelay)
            .Field("m_hapticsEnabled", &CountingLabel::m_hapticsEnabled)
            .Field("m_timeBetweenHaptics", &CountingLabel::m_timeBetweenHaptics)
            .Field("m_hapticType", &CountingLabel::m_hapticType);
    }

    // (target - shown) / speed truncated toward zero, at least one unit toward the target. Exact for any
    // pair of 64-bit values. Returns the new shown value.
    static int64_t Step(int64_t shown, int64_t target, int32_t speed);

    void SetValue(int64_t newValue, bool animate);
    int64_t value() const { return m_value; }
    int64_t followValue() const { return m_followValue; }

    // Authored.
    int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    bool m_hapticsEnabled = false;
    float m_timeBetweenHaptics = 0.2f;
    ZBHaptics::Haptics::HapticType m_hapticType = ZBHaptics::Haptics::HapticType::LIGHT;

protected:
    CountingLabel() = default;
    // A copy keeps the authored set-up only.
    CountingLabel(const CountingLabel& other);

    // Shows and targets `value` at once and (re)starts the count.
    void StartCounting(int64_t value);
    virtual void WriteLabel() = 0;

    // The count stops with the object; it goes on when the object is shown again.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Count();

    engine::RoutineHandle m_count;
    bool m_counting = false;

    float m_hapticTimer = 0.0f;
    int64_t m_value = 0;
    int64_t m_followValue = 0;
};

} // namespace ZBGameplay
