#pragma once
// A button beside the log that scrolls it while pressed: slowly at first, faster the longer it is held
// (20 lines a second at the press, 200 after MAX_SPEED_TIME seconds), in real time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace ZBDebug::DebugMenu {

class DebugLoggerDebugPage;

class DebugLoggerScrollButton : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
public:
    static constexpr float MAX_SPEED = 200.0f;    // lines per second
    static constexpr float MAX_SPEED_TIME = 3.0f; // seconds of holding to reach it

    // Lines per second after holding for `pressTime` seconds.
    static float SpeedAt(float pressTime);

    // `direction` -1 scrolls towards the first lines, +1 towards the newest.
    void Initialize(DebugLoggerDebugPage* loggerUI, int direction);
    bool pressed() const { return m_pressed; }

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDisable() override;
    void Update() override;
    // One step of `seconds` of holding (Update calls it with the frame's real time).
    void Advance(float seconds);

private:
    engine::Ref<DebugLoggerDebugPage> m_loggerUI;
    int m_direction = 1;
    bool m_pressed = false;
    float m_pressTime = 0.0f;
    float m_accumulator = 0.0f;
};

} // namespace ZBDebug::DebugMenu
