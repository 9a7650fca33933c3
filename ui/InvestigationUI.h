#pragma once
// The verdict feedback: after a verdict button, a badge says whether the decision was right, with the
// feedback text and (for a right one) the money earned; a highlight stays up until the next patrol.
// Driven only by the bus: AnswerRating and GameStateChangedEvent.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/UIAnimator.h"
#include "game/GameEnums.h"

class InvestigationUI : public engine::Component {
public:
    static constexpr const char* ANIM_FEEDBACK = "Feedback";
    static constexpr const char* ANIM_IDLE = "Idle";

    static void Reflect(auto& t) {
        t.Field("m_correctAnswer", &InvestigationUI::m_correctAnswer)
            .Field("m_correctAnswerDisplayText", &InvestigationUI::m_correctAnswerDisplayText)
            .Field("m_badAnswer", &InvestigationUI::m_badAnswer)
            .Field("m_badAnswerDisplayText", &InvestigationUI::m_badAnswerDisplayText)
            .Field("m_highlight", &InvestigationUI::m_highlight)
            .Field("m_feedbackAnimator", &InvestigationUI::m_feedbackAnimator)
            .Field("m_score", &InvestigationUI::m_score);
    }

    void Awake() override;
    void OnDestroy() override;

    void Gameplay_AnswerRating(RatingTypes rating, int32_t score, const std::string& displayText);
    void Gameplay_State(GameStates state);

    engine::Ref<engine::GameObject> m_correctAnswer;
    engine::Ref<engine::Text> m_correctAnswerDisplayText;
    engine::Ref<engine::GameObject> m_badAnswer;
    engine::Ref<engine::Text> m_badAnswerDisplayText;
    engine::Ref<engine::GameObject> m_highlight;
    engine::Ref<ZBCore::UI::UIAnimator> m_feedbackAnimator;
    engine::Ref<engine::Text> m_score;

private:
    void HideBadges();
};
