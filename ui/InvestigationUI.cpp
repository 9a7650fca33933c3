/*
 * Shows one of three verdict cards from two events that must come in order: VerdictJudged stores
 * the quality of the call, then AnswerRating uses it up to choose the card, title, money and
 * sound. The feedback animation's callback hides the cards and returns the animator to idle. State
 * changes clear what is left: the highlight on COP_SCENE, the cards on INVESTIGATION_SCENE.
 */
#include "ui/InvestigationUI.h"

#include "game/GameplayEvents.h"
#include "game/MoneyText.h"
#include "game/sound/GameSounds.h"

namespace {

// An empty reference is skipped, so a layout may leave out any of these objects.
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
    GameplayEvents::VerdictJudged.Subscribe(this, &InvestigationUI::Gameplay_VerdictJudged);
}

void InvestigationUI::OnDestroy() {
    GameplayEvents::AnswerRating.Unsubscribe(this, &InvestigationUI::Gameplay_AnswerRating);
    GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &InvestigationUI::Gameplay_State);
    GameplayEvents::VerdictJudged.Unsubscribe(this, &InvestigationUI::Gameplay_VerdictJudged);
}

void InvestigationUI::HideBadges() {
    SetActive(m_correctAnswer, false);
    SetActive(m_closeAnswer, false);
    SetActive(m_badAnswer, false);
}

void InvestigationUI::Gameplay_State(GameStates state) {
    if (state == GameStates::COP_SCENE) {
        SetActive(m_highlight, false);
    } else if (state == GameStates::INVESTIGATION_SCENE) {
        HideBadges();
    }
}

void InvestigationUI::Gameplay_VerdictJudged(RoundResults verdict, InvestigationType deserved) {
    // Kept until the next rating; a second verdict before then replaces it.
    m_pendingQuality = CallJudgement::Judge(verdict, deserved);
}

void InvestigationUI::Gameplay_AnswerRating(RatingTypes rating, int32_t score, const std::string& displayText) {
    // Without the judged call (a rating raised on its own) a GOOD rating is taken as right.
    const CallQuality quality =
        m_pendingQuality.value_or(rating == RatingTypes::GOOD ? CallQuality::RIGHT : CallQuality::WRONG);
    // Emptied once read, so a later rating raised on its own can't pick up this call's quality.
    m_pendingQuality.reset();
    // Both conditions are needed: a fine where an arrest was due gives TOO_SOFT, and with a GOOD
    // rating the amber card shows; with any other rating it does not.
    const bool close =
        rating == RatingTypes::GOOD && (quality == CallQuality::TOO_SOFT || quality == CallQuality::TOO_HARSH);
    const std::string money = MoneyText::Change(score);
    if (rating == RatingTypes::GOOD) {
        SetText(close ? m_closeScore : m_score, money);
    } else {
        SetText(m_badScore, money);
    }
    if (close) {
        SetText(m_closeAnswerTitle, quality == CallQuality::TOO_SOFT ? TOO_SOFT_TITLE : TOO_HARSH_TITLE);
    }
    if (ZBCore::UI::UIAnimator* animator = m_feedbackAnimator.Get()) {
        // The callback holds a Ref instead of a bare this, because the component may be gone by
        // the time it runs; Get() is then null and nothing is touched.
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
    SetText(m_closeAnswerDisplayText, displayText);
    SetText(m_badAnswerDisplayText, displayText);
    // The three conditions exclude one another, so at most one card is up, and cards left from an
    // earlier call are switched off here.
    SetActive(m_correctAnswer, rating == RatingTypes::GOOD && !close);
    SetActive(m_closeAnswer, close);
    SetActive(m_badAnswer, rating == RatingTypes::BAD);
    GameSounds::Play(rating == RatingTypes::GOOD ? &ZBAudio::AudioSoundList::RightCall
                                                 : &ZBAudio::AudioSoundList::WrongCall);
}
