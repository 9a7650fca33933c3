#pragma once
// The fade to black into the investigation: "FadeIn" darkens the view, the caller's callback runs while
// it is black, then "FadeOut" clears it and "Idle" rests. A fade asked for while one runs is dropped,
// callback included.

#include <functional>

#include "engine/content/Reflect.h"
#include "engine/core/Ref.h"
#include "framework/core/UI/UIAnimator.h"
#include "game/screens/FadeTransition.h"

class BlackFadeTransition : public FadeTransition {
public:
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_FADEIN = "FadeIn";
    static constexpr const char* ANIM_FADEOUT = "FadeOut";

    static void Reflect(auto& t) { t.Field("m_animator", &BlackFadeTransition::m_animator); }

    BlackFadeTransition() = default;
    // A copy is not fading.
    BlackFadeTransition(const BlackFadeTransition& other) : FadeTransition(other), m_animator(other.m_animator) {}

    // When the fade cannot play (the overlay is hidden), the callback runs at once and no fade starts, so
    // the game does not wait for a black screen that never comes.
    void DoFade(std::function<void()> afterFadeInCallback = {}) override;
    bool isDoingFade() const override { return m_doingFade; }

    engine::Ref<ZBCore::UI::UIAnimator> m_animator;

private:
    void FadeInFinished(std::function<void()> afterFadeInCallback);

    bool m_doingFade = false;
};
