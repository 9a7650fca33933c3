#pragma once
// The verdict feedback: after a verdict button, a card says how the call went, with the feedback text
// and the signed money it made; a highlight stays up until the next patrol. Three cards: "RIGHT CALL!"
// (green), the amber one for a call right in kind but wrong in weight ("TOO SOFT!" for a fine where an
// arrest was due, "TOO HARSH!" for an arrest where a fine was due), and "WRONG CALL!" (red), each with
// its money ("+$25", "−$10"). A right or close call rings the cash register, a wrong one the sting.
// Driven only by the bus: VerdictJudged (which call it was), AnswerRating and GameStateChangedEvent.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/UIAnimator.h"
#include "game/GameEnums.h"
#include "game/session/CallJudgement.h"

class InvestigationUI : public engine::Component {
public:
    static constexpr const char* ANIM_FEEDBACK = "Feedback";
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* TOO_SOFT_TITLE = "TOO SOFT!";
    static constexpr const char* TOO_HARSH_TITLE = "TOO HARSH!";

    static void Reflect(auto& t) {
        t.Field("m_correctAnswer", &InvestigationUI::m_correctAnswer)
            .Field("m_correctAnswerDisplayText", &InvestigationUI::m_correctAnswerDisplayText)
            .Field("m_badAnswer", &InvestigationUI::m_badAnswer)
            .Field("m_badAnswerDisplayText", &InvestigationUI::m_badAnswerDisplayText)
            .Field("m_highlight", &InvestigationUI::m_highlight)
            .Field("m_feedbackAnimator", &InvestigationUI::m_feedbackAnimator)
            .Field("m_score", &InvestigationUI::m_score)
            .Field("m_closeAnswer", &InvestigationUI::m_closeAnswer)
            .Field("m_closeAnswerTitle", &InvestigationUI::m_closeAnswerTitle)
            .Field("m_closeAnswerDisplayText", &InvestigationUI::m_closeAnswerDisplayText)
            .Field("m_closeScore", &InvestigationUI::m_closeScore)
            .Field("m_badScore", &InvestigationUI::m_badScore);
    }

    void Awake() override;
    void OnDestroy() override;

    void Gameplay_AnswerRating(RatingTypes rating, int32_t score, const std::string& displayText);
    void Gameplay_State(GameStates state);
    void Gameplay_VerdictJudged(RoundResults verdict, InvestigationType deserved);

    engine::Ref<engine::GameObject> m_correctAnswer;
    engine::Ref<engine::Text> m_correctAnswerDisplayText;
    engine::Ref<engine::GameObject> m_badAnswer;
    engine::Ref<engine::Text> m_badAnswerDisplayText;
    engine::Ref<engine::GameObject> m_highlight;
    engine::Ref<ZBCore::UI::UIAnimator> m_feedbackAnimator;
    engine::Ref<engine::Text> m_score;
    engine::Ref<engine::GameObject> m_closeAnswer;
    engine::Ref<engine::Text> m_closeAnswerTitle;
    engine::Ref<engine::Text> m_closeAnswerDisplayText;
    engine::Ref<engine::Text> m_closeScore;
    engine::Ref<engine::Text> m_badScore;

private:
    void HideBadges();

    // The call the next AnswerRating is about; none when the rating came without one.
    std::optional<CallQuality> m_pendingQuality;
};
