/*
 * Hides the level-complete screen on waking and shows it when CPILevelComplete is raised. An empty
 * screen reference is skipped, and m_subscribed makes OnDestroy undo only a subscription that
 * Awake made.
 */
#include "capture/CPICanvas.h"

#include "capture/CPICompletedEvent.h"
#include "engine/core/GameObject.h"

void CPICanvas::Awake() {
    if (engine::GameObject* screen = m_levelCompleteScreen.Get()) {
        screen->SetActive(false);
    }
    CPICompletedEvent::CPILevelComplete.Subscribe(this, &CPICanvas::OnLevelComplete);
    m_subscribed = true;
}

void CPICanvas::OnDestroy() {
    if (m_subscribed) {
        CPICompletedEvent::CPILevelComplete.Unsubscribe(this, &CPICanvas::OnLevelComplete);
        m_subscribed = false;
    }
}

void CPICanvas::OnLevelComplete() {
    if (engine::GameObject* screen = m_levelCompleteScreen.Get()) {
        screen->SetActive(true);
    }
}
