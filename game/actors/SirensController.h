#pragma once
// The flashing lights of a police car: "Lights" while on, "Lights_Idle" while off.

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/UI/UIAnimator.h"

class SirensController : public engine::Component {
public:
    static constexpr const char* ANIM_LIGHTS = "Lights";
    static constexpr const char* ANIM_LIGHTS_IDLE = "Lights_Idle";

    static void Reflect(auto& t) { t.Field("m_animator", &SirensController::m_animator); }

    void Play();
    void Stop();

    engine::Ref<ZBCore::UI::UIAnimator> m_animator;
};
