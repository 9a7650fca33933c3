/*
 * Turns the time a button is held into whole lines of scrolling on the page. Update feeds frame
 * time to Advance, which adds up fractions of a line and passes on the whole ones.
 */
#include "debugmenu/logger/DebugLoggerScrollButton.h"

#include <algorithm>
#include <cmath>

#include "debugmenu/logger/DebugLoggerDebugPage.h"
#include "engine/time/Time.h"

namespace ZBDebug::DebugMenu {

// Grows tenfold over the three seconds: 20 at 0 s, about 63 at 1.5 s, then 200 from 3 s on.
float DebugLoggerScrollButton::SpeedAt(float pressTime) {
    return MAX_SPEED * 0.1f * std::pow(10.0f, std::min(pressTime, MAX_SPEED_TIME) / MAX_SPEED_TIME);
}

void DebugLoggerScrollButton::Initialize(DebugLoggerDebugPage* loggerUI, int direction) {
    m_loggerUI = loggerUI;
    m_direction = direction < 0 ? -1 : 1;
}

void DebugLoggerScrollButton::OnPointerDown(const engine::PointerEventData&) {
    m_pressed = true;
    m_pressTime = 0.0f;
    m_accumulator = 0.0f;
}

void DebugLoggerScrollButton::OnPointerUp(const engine::PointerEventData&) {
    m_pressed = false;
}

void DebugLoggerScrollButton::OnDisable() {
    m_pressed = false;
}

void DebugLoggerScrollButton::Update() {
    if (m_pressed) {
        Advance(engine::Time::unscaledDeltaTime());
    }
}

void DebugLoggerScrollButton::Advance(float seconds) {
    // Written as a negation so that NaN is rejected too.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        return;
    }
    m_pressTime += seconds;
    m_accumulator += seconds * SpeedAt(m_pressTime);
    if (m_accumulator >= 1.0f) {
        const float whole = std::floor(m_accumulator);
        // The fraction is carried over: 1.32 scrolls one line and keeps 0.32.
        m_accumulator -= whole;
        if (DebugLoggerDebugPage* page = m_loggerUI.Get()) {
            page->Scroll(static_cast<int>(whole) * m_direction);
        }
    }
}

} // namespace ZBDebug::DebugMenu
