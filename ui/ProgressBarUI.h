#pragma once
// The level's progress bar: a back bar that races ahead and a front bar that follows. An update snaps
// both to the previous target, then plays "play", whose events (FillForeground, FillBackground) start
// each bar growing towards the new target in game time; "idle" follows.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "framework/core/UI/UIAnimator.h"

class ProgressBarUI : public engine::Component {
public:
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_PLAY = "play";

    static void Reflect(auto& t) {
        t.Field("m_bgFillSpeed", &ProgressBarUI::m_bgFillSpeed)
            .Field("m_progressBarFillBG", &ProgressBarUI::m_progressBarFillBG)
            .Field("m_fgFillSpeed", &ProgressBarUI::m_fgFillSpeed)
            .Field("m_progressBarFillFG", &ProgressBarUI::m_progressBarFillFG)
            .Field("m_animator", &ProgressBarUI::m_animator)
            .Field("m_targetProgress", &ProgressBarUI::m_targetProgress)
            .Method("FillForeground", &ProgressBarUI::FillForeground)
            .Method("FillBackground", &ProgressBarUI::FillBackground)
            .Method("Test", &ProgressBarUI::Test);
    }

    ProgressBarUI() = default;
    // A copy has no fill running.
    ProgressBarUI(const ProgressBarUI& other);

    void Awake() override;
    void OnDestroy() override;

    void Gameplay_ProgressUpdated(float progress);
    void FillForeground();
    void FillBackground();
    // As an update to full progress (for trying the animation out).
    void Test() { Gameplay_ProgressUpdated(1.0f); }

    float m_bgFillSpeed = 4.0f; // bar lengths per second of game time
    engine::Ref<engine::Image> m_progressBarFillBG;
    float m_fgFillSpeed = 1.0f;
    engine::Ref<engine::Image> m_progressBarFillFG;
    engine::Ref<ZBCore::UI::UIAnimator> m_animator;
    float m_targetProgress = 0.0f;

private:
    engine::Routine Fill(engine::Ref<engine::Image> bar, float speed);
    void Snap();

    engine::RoutineHandle m_fgRoutine;
    engine::RoutineHandle m_bgRoutine;
};
