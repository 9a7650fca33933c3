/*
 * Changes to the canvas group start from Group(), which looks it up and remembers it; without one
 * the setters do nothing. A timed fade is a routine whose handle, m_alphaFadeRoutine, also serves
 * as the running flag. It is cleared when the fade ends or the object is disabled.
 */
#include "ui/CanvasGroupController.h"

#include <algorithm>

#include "engine/time/Time.h"

void CanvasGroupController::Awake() {
    Group();
}

engine::CanvasGroup* CanvasGroupController::Group() {
    // A group already set in the field wins; the lookup is repeated only while the field is empty.
    if (m_canvasGroup.Get() == nullptr) {
        m_canvasGroup = GetComponent<engine::CanvasGroup>();
    }
    return m_canvasGroup.Get();
}

void CanvasGroupController::Activate() {
    if (engine::CanvasGroup* group = Group()) {
        group->SetAlpha(1.0f);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
}

void CanvasGroupController::Deactive() {
    if (engine::CanvasGroup* group = Group()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
}

void CanvasGroupController::SetInteractable(bool interactable) {
    if (engine::CanvasGroup* group = Group()) {
        group->SetBlocksRaycasts(interactable);
        group->SetInteractable(interactable);
    }
}

void CanvasGroupController::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = Group()) {
        group->SetAlpha(alpha);
    }
}

void CanvasGroupController::SetAlpha(float alpha, float duration) {
    if (m_alphaFadeRoutine) {
        return;
    }
    if (duration <= 0.0f) {
        // elapsed / duration would be a division by zero.
        SetAlpha(alpha);
        return;
    }
    if (Group() == nullptr || !gameObject().activeInHierarchy()) {
        return;
    }
    m_alphaFadeRoutine = StartRoutine(AlphaFade(alpha, duration));
}

engine::Routine CanvasGroupController::AlphaFade(float alpha, float duration) {
    const engine::CanvasGroup* start = Group();
    // Read once, so the fade is linear: from 1 to 0 over 0.5 seconds, 0.1 seconds in gives t = 0.2
    // and opacity 0.8.
    const float from = start != nullptr ? start->alpha() : alpha;
    float elapsed = 0.0f;
    while (true) {
        // Tested before the step: once elapsed has passed the duration, the pass before has
        // already written the exact target with t clamped to 1.
        if (elapsed > duration) {
            // Emptied before returning, so that the next timed fade is accepted.
            m_alphaFadeRoutine = {};
            co_return;
        }
        elapsed += engine::Time::unscaledDeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (engine::CanvasGroup* group = m_canvasGroup.Get()) {
            group->SetAlpha(from + (alpha - from) * t);
        }
        co_await engine::NextFrame{};
    }
}

void CanvasGroupController::OnDisable() {
    // Deactivation stops the routine without it reaching its end: forget it, or every later fade would
    // be ignored as "already running".
    m_alphaFadeRoutine = {};
}
