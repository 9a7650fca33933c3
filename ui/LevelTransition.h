#pragma once
// The full-screen wipe between levels and rounds: "Intro" covers the view, "Outro" uncovers it, "Idle"
// rests invisible. Each play calls back once when its state has finished.

#include <functional>

#include "engine/content/Reflect.h"
#include "engine/core/Ref.h"
#include "framework/core/UI/UIAnimator.h"
#include "game/screens/CoverTransition.h"

class LevelTransition : public CoverTransition {
public:
    static constexpr const char* ANIM_LEVELTRANSITION = "LevelTransition";
    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";
    static constexpr const char* ANIM_IDLE = "Idle";

    static void Reflect(auto& t) { t.Field("m_animator", &LevelTransition::m_animator); }

    ZBCore::UI::UIAnimator* GetAnimator() const { return m_animator.Get(); }
    // When the animator cannot play (the overlay is hidden), the callback runs at once so that whatever
    // waits behind the wipe (a scene load) still happens.
    void PlayIntro(std::function<void()> callback = {}) override;
    void PlayOutro(std::function<void()> callback = {}) override;

    void Awake() override;

    engine::Ref<ZBCore::UI::UIAnimator> m_animator;

private:
    void Play(const char* state, std::function<void()> callback);
};
