#pragma once
// The flashing lights of a police car: "Lights" while on, "Lights_Idle" while off. With `m_wail` the
// lights come with the siren's wail, one wail for all the police on the road: the first car to switch
// on carries it, the others flash silently (a chase's stream of cars would otherwise be a choir).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/UI/UIAnimator.h"
#include "game/sound/SoundLoop.h"

class SirensController : public engine::Component {
public:
    static constexpr const char* ANIM_LIGHTS = "Lights";
    static constexpr const char* ANIM_LIGHTS_IDLE = "Lights_Idle";

    static void Reflect(auto& t) {
        t.Field("m_animator", &SirensController::m_animator).Field("m_wail", &SirensController::m_wail);
    }

    void Play();
    void Stop();
    // The wail stops wherever it plays; the lights flash on.
    static void SilenceAll();
    bool wailing() const { return m_loop.playing(); }

    void OnDestroy() override;

    engine::Ref<ZBCore::UI::UIAnimator> m_animator;
    bool m_wail = true;

private:
    void StopWail();

    SoundLoop m_loop;
};
