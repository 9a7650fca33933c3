#pragma once
// The spike strip prop: the spikes button lays it across the road by playing "SpikeStrip" (whose clip
// moves the "Spikes" trigger onto the road); a second press does not restart it.

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/UI/UIAnimator.h"

class SpikesController : public engine::Component {
public:
    static constexpr const char* ANIM_SPIKESTRIP = "SpikeStrip";
    static constexpr const char* ANIM_SPIKESIDLE = "SpikesIdle";

    static void Reflect(auto& t) { t.Field("m_animator", &SpikesController::m_animator); }

    void Awake() override;
    void OnDestroy() override;
    void Activate();
    void DeActivate();

    engine::Ref<ZBCore::UI::UIAnimator> m_animator;

private:
    void Gameplay_SpikesPressed() { Activate(); }
};
