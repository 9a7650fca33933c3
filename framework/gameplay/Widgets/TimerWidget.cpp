/*
 * Runs a clock up or down, writes it to a label and fires timed actions on the way. StartTimer and
 * StartCountDown set the direction and rebuild m_pendingActions from the authored list; Update
 * then advances the time, runs the finish callback at 0, refreshes the label and takes due actions
 * off the front of the queue.
 */
#include "framework/gameplay/Widgets/TimerWidget.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBinding.h"

namespace ZBGameplay {

// Defined here because the header only forward-declares UIBinding, whose full type the action
// vectors need.
TimerWidget::TimerWidget() = default;

TimerWidget::TimerWidget(const TimerWidget& other)
    : engine::Component(other), m_display(other.m_display), m_displayFormat(other.m_displayFormat),
      m_timeActions(other.m_timeActions) {}

TimerWidget::~TimerWidget() = default;

void TimerWidget::Awake() {
    PrepareActions();
}

void TimerWidget::PrepareActions() {
    m_pendingActions = m_timeActions;
    // Counting down, the latest time comes first; counting up, the earliest. (Largest first on a count-up
    // would fire every action at once from second 0.)
    std::stable_sort(
        m_pendingActions.begin(), m_pendingActions.end(),
        [this](const TimeAction& a, const TimeAction& b) { return m_countDown ? a.time > b.time : a.time < b.time; });
    // No whole second of a non-negative timer equals -1, so the first Update checks the actions
    // even at second 0.
    m_lastSecond = -1;
}

void TimerWidget::SetDisplay(const std::string& text) {
    if (engine::Text* label = m_display.Get()) {
        label->SetText(text);
    }
}

void TimerWidget::StartTimer() {
    m_timer = 0.0f;
    m_running = true;
    m_countDown = false;
    PrepareActions();
}

void TimerWidget::StartCountDown(float seconds, std::function<void()> callback) {
    m_time = seconds;
    m_timer = seconds;
    m_running = true;
    m_countDown = true;
    m_countDownFinishedCallback = std::move(callback);
    // Must follow the change of m_countDown, which decides the sort order.
    PrepareActions();
}

// Actions that have already fired stay fired, as the pending list is not rebuilt.
void TimerWidget::Reset() {
    m_timer = m_countDown ? m_time : 0.0f;
}

std::string TimerWidget::FormatTime(float timer, Format format) {
    const int whole = static_cast<int>(std::floor(timer));
    switch (format) {
    case Format::MINUTES_SECONDS: {
        // Minutes do not wrap into hours: 125.7 gives "02:05" and 3600 gives "60:00".
        const int minutes = static_cast<int>(std::floor(timer / 60.0f));
        return fmt::format("{:02}:{:02}", minutes, whole % 60);
    }
    case Format::SECONDS:
        return fmt::format("{}", whole);
    case Format::SECONDS_PLUS_1:
        return fmt::format("{}", whole + 1);
    }
    return {};
}

void TimerWidget::Update() {
    if (!m_running) {
        return;
    }
    if (m_countDown) {
        m_timer -= engine::Time::deltaTime();
        if (m_timer <= 0.0f) {
            m_timer = 0.0f;
            m_running = false;
            // The callback may call StartCountDown, which replaces the member, so a copy is run.
            // m_running is cleared beforehand so that such a restart holds.
            if (std::function<void()> callback = m_countDownFinishedCallback) {
                callback();
            }
        }
    } else {
        m_timer += engine::Time::deltaTime();
    }
    const int whole = static_cast<int>(std::floor(m_timer));
    SetDisplay(FormatTime(m_timer, m_displayFormat));
    if (!m_pendingActions.empty() && whole != m_lastSecond) {
        const TimeAction& next = m_pendingActions.front();
        // Counting down, an action at 3 fires once the timer drops below 4, when the whole second
        // becomes 3.
        if (m_countDown ? next.time >= whole : whole >= next.time) {
            s_actionTime = whole;
            // Copied and removed before the call, since an action that restarts the timer rebuilds
            // m_pendingActions.
            const std::vector<engine::UIBinding> action = next.action;
            m_pendingActions.erase(m_pendingActions.begin());
            engine::UIBinding::InvokeAll(action);
        }
        m_lastSecond = whole;
    }
}

} // namespace ZBGameplay
