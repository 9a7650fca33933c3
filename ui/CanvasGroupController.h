#pragma once
// Shows, hides, dims and disables a group of interface elements through its canvas group. Timed fades
// run in real time (they go on while the game is frozen at time scale 0); a timed fade asked for while
// another runs is ignored.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"

class CanvasGroupController : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_canvasGroup", &CanvasGroupController::m_canvasGroup)
            .Method("Activate", &CanvasGroupController::Activate)
            .Method("Deactive", &CanvasGroupController::Deactive);
    }

    CanvasGroupController() = default;
    // A copy has no fade running.
    CanvasGroupController(const CanvasGroupController& other)
        : engine::Component(other), m_canvasGroup(other.m_canvasGroup) {}

    // Opacity 1, catches touches, controls usable.
    void Activate();
    // Opacity 0, lets touches through, controls not usable.
    void Deactive();
    // Both the touch-catching and the usable flag; opacity unchanged.
    void SetInteractable(bool interactable);
    // Opacity at once (0..1).
    void SetAlpha(float alpha);
    // Fades from the current opacity to `alpha` over `duration` seconds of real time; ignored while another
    // timed fade of this controller runs. A duration of 0 or less sets the opacity at once.
    void SetAlpha(float alpha, float duration);
    bool isFading() const { return static_cast<bool>(m_alphaFadeRoutine); }

    void Awake() override;
    void OnDisable() override;

    engine::Ref<engine::CanvasGroup> m_canvasGroup; // empty: the group on this object

private:
    engine::CanvasGroup* Group();
    engine::Routine AlphaFade(float alpha, float duration);

    engine::RoutineHandle m_alphaFadeRoutine;
};
