/*
 * Moves two fill images towards m_targetProgress, driven by ProgressUpdatedEvent between Awake and
 * OnDestroy. An update settles both bars on the old target, stores the new one and starts the
 * animation; FillForeground and FillBackground then start one Fill routine per bar. Both routines
 * read the shared target afresh on each pass.
 */
#include "ui/ProgressBarUI.h"

#include "engine/time/Time.h"
#include "game/GameplayEvents.h"

ProgressBarUI::ProgressBarUI(const ProgressBarUI& other)
    : engine::Component(other), m_bgFillSpeed(other.m_bgFillSpeed), m_progressBarFillBG(other.m_progressBarFillBG),
      m_fgFillSpeed(other.m_fgFillSpeed), m_progressBarFillFG(other.m_progressBarFillFG), m_animator(other.m_animator),
      m_targetProgress(other.m_targetProgress) {}

void ProgressBarUI::Awake() {
    Snap();
    GameplayEvents::ProgressUpdatedEvent.Subscribe(this, &ProgressBarUI::Gameplay_ProgressUpdated);
}

void ProgressBarUI::OnDestroy() {
    GameplayEvents::ProgressUpdatedEvent.Unsubscribe(this, &ProgressBarUI::Gameplay_ProgressUpdated);
}

void ProgressBarUI::Snap() {
    StopRoutine(m_fgRoutine);
    StopRoutine(m_bgRoutine);
    m_fgRoutine = {};
    m_bgRoutine = {};
    for (engine::Image* bar : {m_progressBarFillBG.Get(), m_progressBarFillFG.Get()}) {
        if (bar != nullptr) {
            bar->SetFillAmount(m_targetProgress);
        }
    }
}

void ProgressBarUI::Gameplay_ProgressUpdated(float progress) {
    // Snap must run before the new target is stored: going from 0.3 to 0.5, both bars are set to
    // 0.3 and still have 0.2 to grow.
    Snap();
    m_targetProgress = progress;
    if (ZBCore::UI::UIAnimator* animator = m_animator.Get()) {
        engine::Ref<ProgressBarUI> self(this);
        animator->PlayAnimation(ANIM_PLAY, [self] {
            if (ProgressBarUI* live = self.Get()) {
                if (ZBCore::UI::UIAnimator* idle = live->m_animator.Get()) {
                    idle->PlayAnimation(ANIM_IDLE);
                }
            }
        });
    }
}

void ProgressBarUI::FillForeground() {
    StopRoutine(m_fgRoutine);
    m_fgRoutine = StartRoutine(Fill(m_progressBarFillFG, m_fgFillSpeed));
}

void ProgressBarUI::FillBackground() {
    StopRoutine(m_bgRoutine);
    m_bgRoutine = StartRoutine(Fill(m_progressBarFillBG, m_bgFillSpeed));
}

// The Ref is taken by value because the coroutine outlives the call that started it, and it is
// looked up again on each pass in case the image has gone.
engine::Routine ProgressBarUI::Fill(engine::Ref<engine::Image> bar, float speed) {
    while (true) {
        engine::Image* live = bar.Get();
        if (live == nullptr) {
            co_return;
        }
        if (live->fillAmount() < m_targetProgress) {
            live->SetFillAmount(live->fillAmount() + engine::Time::deltaTime() * speed);
            co_await engine::NextFrame{};
        } else {
            live->SetFillAmount(m_targetProgress);
            co_return;
        }
    }
}
