#pragma once
// The staged scene's hand-drawn hint ("hold to play"): shown while the finger is up, hidden while it is
// down, gone for good once the sequence has ended.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/gameplay/TouchArea.h"

namespace ZBCore::UI {
class UIAnimator;
}

class CPIFTUE : public engine::Component {
public:
    static constexpr const char* ANIM_CPI_FTUE_IN = "CPI_FTUE_In";
    static constexpr const char* ANIM_CPI_FTUE_OUT = "CPI_FTUE_Out";

    static void Reflect(auto& t) { t.Field("m_uiAnimator", &CPIFTUE::m_uiAnimator); }

    CPIFTUE() = default;
    CPIFTUE(const CPIFTUE& other) : engine::Component(other), m_uiAnimator(other.m_uiAnimator) {}

    void Awake() override;
    void OnDestroy() override;

    // Authored (found on the object when empty).
    engine::Ref<ZBCore::UI::UIAnimator> m_uiAnimator;

private:
    void OnInput(ZBGameplay::PressType press);
    void OnLevelComplete();
    void Play(const char* state);

    bool m_subscribed = false;
    bool m_ended = false;
};
