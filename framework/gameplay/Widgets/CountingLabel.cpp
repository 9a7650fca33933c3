/*
 * Moves a shown number towards a target in a repeating routine and has the subclass write it out.
 * m_value is the target and m_followValue the number on screen; SetValue changes them and Count
 * closes the gap. Nothing counts until StartCounting has run; after that, OnDisable and OnEnable
 * drop and restart the routine.
 */
#include "framework/gameplay/Widgets/CountingLabel.h"

#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "framework/core/Zorbel.h"

namespace ZBGameplay {

CountingLabel::CountingLabel(const CountingLabel& other)
    : engine::Component(other), m_valueInterpSpeed(other.m_valueInterpSpeed), m_valueDelay(other.m_valueDelay),
      m_hapticsEnabled(other.m_hapticsEnabled), m_timeBetweenHaptics(other.m_timeBetweenHaptics),
      m_hapticType(other.m_hapticType) {}

int64_t CountingLabel::Step(int64_t shown, int64_t target, int32_t speed) {
    if (shown == target) {
        return shown;
    }
    // Two 64-bit values can lie further apart than 64 bits can hold, hence the wider type. From 0
    // to 100 at speed 4 the first steps are 25 and 18 (75 / 4); a gap of 2 divides to 0 and is
    // raised to 1.
    const __int128 difference = static_cast<__int128>(target) - shown;
    __int128 step = difference / (speed < 1 ? 1 : speed);
    if (step == 0) {
        step = difference > 0 ? 1 : -1;
    }
    return static_cast<int64_t>(shown + step);
}

void CountingLabel::SetValue(int64_t newValue, bool animate) {
    if (animate) {
        if (newValue != m_value) {
            // With 40 shown on the way to 100, a new target of 150 shows 100 first; setting 100
            // again leaves the 40 alone.
            m_followValue = m_value;
        }
        m_value = newValue;
    } else {
        m_value = m_followValue = newValue;
    }
    WriteLabel();
}

void CountingLabel::StartCounting(int64_t value) {
    m_value = m_followValue = value;
    WriteLabel();
    if (m_count) {
        StopRoutine(m_count);
    }
    m_counting = true;
    m_count = StartRoutine(Count());
}

void CountingLabel::OnEnable() {
    if (m_counting && !m_count) {
        m_count = StartRoutine(Count());
    }
}

void CountingLabel::OnDisable() {
    m_count = {}; // deactivation stopped it
}

engine::Routine CountingLabel::Count() {
    while (true) {
        co_await engine::WaitForSeconds{m_valueDelay};
        if (m_followValue == m_value) {
            continue;
        }
        m_followValue = Step(m_followValue, m_value, m_valueInterpSpeed);
        if (m_hapticsEnabled) {
            m_hapticTimer += engine::Time::deltaTime();
            if (m_hapticTimer >= m_timeBetweenHaptics) {
                ZBCore::Zorbel::TriggerHaptics(m_hapticType);
                // Subtracting instead of zeroing carries the excess into the next tick.
                m_hapticTimer -= m_timeBetweenHaptics;
            }
        }
        WriteLabel();
    }
}

} // namespace ZBGameplay
