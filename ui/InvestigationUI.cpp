#include "ui/InvestigationUI.h"

#include "game/GameplayEvents.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.Get()) {
        live->SetActive(active);
    }
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* live = text.Get()) {
        live->SetText(value);
    }
}

} // namespace

void InvestigationUI::Awake() {
    SetActive(m_highlight, false);
    GameplayEvents::AnswerRating.Subscribe(this, &InvestigationUI::Gameplay_AnswerRating);
    GameplayEvents::GameStateChangedEvent.Subscribe(this, &InvestigationUI::Gameplay_State);
}

void InvestigationUI::OnDestroy() {
    GameplayEvents::AnswerRating.Unsubscribe(this, &InvestigationUI::Gameplay_AnswerRating);
    GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &InvestigationUI::Gameplay_State);
}

void InvestigationUI::HideBadges() {
    SetActive(m_correctAnswer, false);
    SetActive(m_badAnswer, false);
}

void InvestigationUI::Gameplay_State(GameStates state) {
    if (state == GameStates::COP_SCENE) {
        SetActive(m_highlight, false);
    } else if (state == GameStates::INVESTIGATION_SCENE) {
        HideBadges();
    }
}

void InvestigationUI::Gameplay_AnswerRating(RatingTypes rating, int32_t score, const std::string& displayText) {
    if (rating == RatingTypes::GOOD) {
        SetText(m_score, "$" + std::to_string(score));
    }
    if (ZBCore::UI::UIAnimator* animator = m_feedbackAnimator.Get()) {
        engine::Ref<InvestigationUI> self(this);
        animator->PlayAnimation(ANIM_FEEDBACK, [self] {
            if (InvestigationUI* live = self.Get()) {
                live->HideBadges();
                if (ZBCore::UI::UIAnimator* idle = live->m_feedbackAnimator.Get()) {
                    idle->PlayAnimation(ANIM_IDLE);
                }
            }
        });
    }
    SetActive(m_highlight, true);
    SetText(m_correctAnswerDisplayText, displayText);
    SetText(m_badAnswerDisplayText, displayText);
    SetActive(m_correctAnswer, rating == RatingTypes::GOOD);
    SetActive(m_badAnswer, rating == RatingTypes::BAD);
}
