/*
 * Shows the player's level in two texts and the progress in a fill image, driven by
 * ExperienceManager's events. An XP change sets a target that the Fill routine approaches step by
 * step, while a level-up goes through Init, which rewrites the texts and sets the bar at once.
 * m_value is the target and m_followValue the fill on screen.
 */
#include "framework/gameplay/Widgets/ExperienceWidget.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/math/Mathf.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/gameplay/Experience/ExperienceManager.h"

namespace ZBGameplay {

ExperienceWidget::ExperienceWidget(const ExperienceWidget& other)
    : engine::Component(other), m_levelText(other.m_levelText), m_nextLevelText(other.m_nextLevelText),
      m_progressImage(other.m_progressImage), m_suffix(other.m_suffix), m_prefix(other.m_prefix),
      m_valueInterpSpeed(other.m_valueInterpSpeed), m_valueDelay(other.m_valueDelay), m_stepValue(other.m_stepValue) {}

void ExperienceWidget::Awake() {
    ExperienceManager::XPChanged.Subscribe(this, &ExperienceWidget::HandleXPChanged);
    ExperienceManager::LevelUp.Subscribe(this, &ExperienceWidget::HandleLevelUp);
    m_subscribed = true;
    Init();
    m_started = true;
    m_fill = StartRoutine(Fill());
}

void ExperienceWidget::OnEnable() {
    // m_started stays false until Awake has set the widget up, so no routine starts early; a live
    // m_fill prevents a second one.
    if (m_started && !m_fill) {
        m_fill = StartRoutine(Fill());
    }
}

void ExperienceWidget::OnDisable() {
    m_fill = {};
}

void ExperienceWidget::OnDestroy() {
    if (m_subscribed) {
        ExperienceManager::XPChanged.Unsubscribe(this, &ExperienceWidget::HandleXPChanged);
        ExperienceManager::LevelUp.Unsubscribe(this, &ExperienceWidget::HandleLevelUp);
        m_subscribed = false;
    }
}

void ExperienceWidget::HandleXPChanged(float fill) {
    SetValue(fill, true);
}

void ExperienceWidget::HandleLevelUp(int, int) {
    // The event's arguments are not needed, as Init reads the manager again. It does not animate,
    // so the bar goes straight to the new level's fill.
    Init();
}

void ExperienceWidget::Init() {
    const ExperienceManager* experience = ExperienceManager::Instance();
    // Levels count from 0 but are shown from 1: level 4 writes 5 and 6. With no manager the texts
    // show 1 and 2 and the bar is empty.
    const int level = experience != nullptr ? experience->Level() : 0;
    if (engine::Text* text = m_levelText.Get()) {
        text->SetText(fmt::format("{} {} {}", m_prefix, level + 1, m_suffix));
    }
    if (engine::Text* text = m_nextLevelText.Get()) {
        text->SetText(fmt::format("{} {} {}", m_prefix, level + 2, m_suffix));
    }
    SetValue(experience != nullptr ? experience->CurrentXPNormalized() : 0.0f, false);
}

void ExperienceWidget::SetValue(float newValue, bool animate) {
    if (!animate) {
        m_followValue = newValue;
    } else if (!engine::Mathf::Approximately(newValue, m_value)) {
        m_followValue = m_value;
    }
    m_value = newValue;
    ShowFill();
}

void ExperienceWidget::ShowFill() {
    if (engine::Image* image = m_progressImage.Get()) {
        image->SetFillAmount(m_followValue);
    }
}

engine::Routine ExperienceWidget::Fill() {
    while (true) {
        co_await engine::WaitForSeconds{m_valueDelay};
        const float remaining = m_value - m_followValue;
        // A lower target makes `remaining` negative, which is below any positive m_stepValue, so
        // the bar jumps down instead of sliding back.
        if (engine::Mathf::Approximately(m_followValue, m_value) || remaining < m_stepValue) {
            m_followValue = m_value;
        } else {
            // With m_stepValue 0.01 and speed 4, a gap of 0.4 moves 0.1, and a gap of 0.02 moves
            // 0.01 rather than 0.005. The gap is at least m_stepValue here, so the step does not
            // pass the target.
            m_followValue += std::max(remaining / static_cast<float>(std::max(m_valueInterpSpeed, 1)), m_stepValue);
        }
        ShowFill();
    }
}

} // namespace ZBGameplay
