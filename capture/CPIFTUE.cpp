/*
 * Switches the hint between its in and out animations as input arrives, and deactivates the whole
 * object at the end. Awake looks up the animator before the first Play, because Play silently does
 * nothing without one.
 */
#include "capture/CPIFTUE.h"

#include "capture/CPICompletedEvent.h"
#include "engine/core/GameObject.h"
#include "framework/core/UI/UIAnimator.h"

void CPIFTUE::Awake() {
    if (!m_uiAnimator) {
        m_uiAnimator = GetComponent<ZBCore::UI::UIAnimator>();
    }
    Play(ANIM_CPI_FTUE_IN);
    CPICompletedEvent::CPILevelComplete.Subscribe(this, &CPIFTUE::OnLevelComplete);
    ZBGameplay::TouchArea::Input.Subscribe(this, &CPIFTUE::OnInput);
    m_subscribed = true;
}

void CPIFTUE::OnDestroy() {
    if (m_subscribed) {
        CPICompletedEvent::CPILevelComplete.Unsubscribe(this, &CPIFTUE::OnLevelComplete);
        ZBGameplay::TouchArea::Input.Unsubscribe(this, &CPIFTUE::OnInput);
        m_subscribed = false;
    }
}

void CPIFTUE::Play(const char* state) {
    if (ZBCore::UI::UIAnimator* animator = m_uiAnimator.Get()) {
        animator->PlayAnimation(state);
    }
}

void CPIFTUE::OnInput(ZBGameplay::PressType press) {
    // The object is hidden after the end; its animator would not play, but nothing should try.
    if (m_ended) {
        return;
    }
    // Only UP brings the hint back; every other press type plays the out animation.
    Play(press == ZBGameplay::PressType::UP ? ANIM_CPI_FTUE_IN : ANIM_CPI_FTUE_OUT);
}

void CPIFTUE::OnLevelComplete() {
    m_ended = true;
    gameObject().SetActive(false);
}
