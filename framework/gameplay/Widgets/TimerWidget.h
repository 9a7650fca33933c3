#pragma once
// A count-up or count-down timer in game time, shown as "MM:SS", whole seconds, or whole seconds plus
// one (a count-down of 3 reads 3, 2, 1, and 1 again at 0), with authored actions fired when the whole
// seconds reach their time: at most one action per change of second, each once per run of the timer.
// Counting down, the actions fire from the latest time to the earliest (as each is reached going down);
// counting up, from the earliest to the latest.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
struct UIBinding;
} // namespace engine

namespace ZBGameplay {

class TimerWidget : public engine::Component {
public:
    enum class Format : int32_t { MINUTES_SECONDS = 0, SECONDS = 1, SECONDS_PLUS_1 = 2 };

    struct TimeAction {
        static void Reflect(auto& t) { t.Field("time", &TimeAction::time).Field("action", &TimeAction::action); }
        int32_t time = 0; // whole seconds
        std::vector<engine::UIBinding> action;
    };

    static void Reflect(auto& t) {
        t.Field("m_display", &TimerWidget::m_display)
            .Field("m_displayFormat", &TimerWidget::m_displayFormat)
            .Field("m_timeActions", &TimerWidget::m_timeActions)
            .Method("StartTimer", &TimerWidget::StartTimer)
            .Method("PauseTimer", &TimerWidget::PauseTimer)
            .Method("ResumeTimer", &TimerWidget::ResumeTimer)
            .Method("Reset", &TimerWidget::Reset);
    }

    TimerWidget();
    // A copy keeps the authored set-up, stopped.
    TimerWidget(const TimerWidget& other);
    ~TimerWidget() override;

    // The second at which the last time action fired.
    static int ActionTime() { return s_actionTime; }

    void SetDisplay(const std::string& text);
    // Counts up from 0.
    void StartTimer();
    // Counts down from `seconds`; `callback` runs when it reaches 0 (it may start the timer again).
    void StartCountDown(float seconds, std::function<void()> callback = {});
    void PauseTimer() { m_running = false; }
    void ResumeTimer() { m_running = true; }
    // Back to the count-down's start or to 0; running is not changed.
    void Reset();
    void AddTime(float seconds) { m_timer += seconds; }
    bool IsRunning() const { return m_running; }
    float GetTime() const { return m_timer; }
    bool IsCountingDown() const { return m_countDown; }

    // The label text for `timer` seconds in `format`.
    static std::string FormatTime(float timer, Format format);

    void Awake() override;
    void Update() override;

    // Authored.
    engine::Ref<engine::Text> m_display; // optional
    Format m_displayFormat = Format::MINUTES_SECONDS;
    std::vector<TimeAction> m_timeActions;

private:
    // The actions of one run, in the order they come due.
    void PrepareActions();

    static inline int s_actionTime = 0;
    std::vector<TimeAction> m_pendingActions;
    float m_timer = 0.0f;
    bool m_running = false;
    bool m_countDown = false;
    float m_time = 0.0f;
    int m_lastSecond = -1;
    std::function<void()> m_countDownFinishedCallback;
};

} // namespace ZBGameplay
