#pragma once
// Turns presses on an invisible full-screen UI element into one game-wide input event: subscribers of
// the static `Input` event receive DOWN when a press starts on any touch area and UP when it ends.
// Subscribers read pointer positions themselves (engine::Input). The pressed flag and the event are
// static, shared by every area, and outlive any single one.

#include <cstdint>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/ui/EventHandlers.h"

namespace ZBGameplay {

class TouchArea : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    enum class PressType : int32_t { DOWN = 0, UP = 1 };
    using InputEvent = void(PressType press);

    static void Reflect(auto& t) { t.Field("m_workInScreenTransition", &TouchArea::m_workInScreenTransition); }

    static inline engine::Event<PressType> Input;
    // Invokes every subscriber with `press`, in subscription order; nothing without subscribers.
    static void SendInputEvent(PressType press);
    static bool pressed() { return s_pressed; }
    // Forgets a press (a new world, a test).
    static void ResetPressed() { s_pressed = false; }

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    // The release watch: ends a press whose pointer-up the area never got (once, when authored so).
    void Update() override;

    bool m_workInScreenTransition = false;

private:
    static inline bool s_pressed = false;
};

} // namespace ZBGameplay

template <> struct engine::EnumNames<ZBGameplay::TouchArea::PressType> {
    static std::vector<std::pair<const char*, ZBGameplay::TouchArea::PressType>> Get() {
        return {{"DOWN", ZBGameplay::TouchArea::PressType::DOWN}, {"UP", ZBGameplay::TouchArea::PressType::UP}};
    }
};
