#pragma once
// Turns a drag that starts on a touch area into the finger's offset from where the press began, in
// screen widths, for one registered controllable. Nothing is reported until the finger first leaves the
// dead zone; afterwards small offsets are reported too. Init() subscribes to the touch areas.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "framework/core/Utils/MonoSingleton.h"
#include "framework/gameplay/Controls/IJoyControllable.h"
#include "framework/gameplay/TouchArea.h"

namespace ZBGameplay {

class OffsetControl : public ZBCore::Utils::MonoSingleton<OffsetControl> {
public:
    static void Reflect(auto& t) {
        t.Field("m_deadZone", &OffsetControl::m_deadZone).Field("m_factor", &OffsetControl::m_factor);
    }

    void Init() override;
    // The controllable must be a component (held by weak reference).
    void RegisterControllable(IOffsetControllable* controllable);
    void DeregisterControllble() { m_controllable = nullptr; }
    void TouchArea_Input(PressType inputType);

    void Update() override;
    void OnDestroy() override;

    float m_deadZone = 0.05f; // screen widths
    float m_factor = 1.0f;
    bool m_mouseDown = false;
    glm::vec3 m_initialMousePress{0.0f}; // screen pixels
    bool m_moving = false;

private:
    IOffsetControllable* Controllable() const;
    engine::Ref<engine::Component> m_controllable;
    bool m_subscribed = false;
};

} // namespace ZBGameplay
