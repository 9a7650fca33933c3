/*
 * Holds the latest action and investigation result and maps the pair to a driver's emoji. Awake
 * ties it to four gameplay events and OnDestroy releases the same four; the two lists must stay
 * matched, or an event could reach a destroyed controller. ShowEmoji sends out the pair itself,
 * while GetEmoji gives the emoji it maps to.
 */
#include "game/actors/EmojisController.h"

#include "engine/log/Log.h"
#include "game/GameplayEvents.h"

void EmojisController::Awake() {
    GameplayEvents::PullOverButtonPressed.Subscribe(this, &EmojisController::Gameplay_PullOverPressed);
    GameplayEvents::SpikesButtonPressed.Subscribe(this, &EmojisController::Gameplay_SpikesPressed);
    GameplayEvents::PlayerCrashedEvent.Subscribe(this, &EmojisController::Gameplay_PlayerCrashed);
    GameplayEvents::EscapedEvent.Subscribe(this, &EmojisController::Gameplay_Escaped);
}

void EmojisController::OnDestroy() {
    GameplayEvents::PullOverButtonPressed.Unsubscribe(this, &EmojisController::Gameplay_PullOverPressed);
    GameplayEvents::SpikesButtonPressed.Unsubscribe(this, &EmojisController::Gameplay_SpikesPressed);
    GameplayEvents::PlayerCrashedEvent.Unsubscribe(this, &EmojisController::Gameplay_PlayerCrashed);
    GameplayEvents::EscapedEvent.Unsubscribe(this, &EmojisController::Gameplay_Escaped);
}

void EmojisController::ShowEmoji() const {
    GameplayEvents::SendShowEmojiEvent(m_action, m_investigation);
}

// After this both values are NONE, a pair that EmojiFor answers with an error and Emoji::NONE
// until a new action is recorded.
void EmojisController::ResetActions() {
    m_speaker = nullptr;
    m_action = RoundResults::NONE;
    m_investigation = InvestigationType::NONE;
}

Emoji EmojisController::GetEmoji() const {
    return EmojiFor(m_action, m_investigation);
}

// Escaping and crashing decide the emoji alone; the other two actions also need the investigation
// result. LET_GO, for example, gives THINKING after a pull-over but IN_TROUBLE after the spikes.
// Pairs without an emoji break out of both switches to the error at the end.
Emoji EmojisController::EmojiFor(RoundResults action, InvestigationType investigation) {
    switch (action) {
    case RoundResults::ESCAPED:
        return Emoji::UNHAPPY;
    case RoundResults::CRASHED_INTO:
        return Emoji::SWEARING;
    case RoundResults::PULLED_OVER:
        switch (investigation) {
        case InvestigationType::LET_GO:
            return Emoji::THINKING;
        case InvestigationType::FINE:
            return Emoji::SMUG;
        case InvestigationType::ARREST:
            return Emoji::VERY_HAPPY;
        default:
            break;
        }
        break;
    case RoundResults::SPIKED:
        switch (investigation) {
        case InvestigationType::LET_GO:
            return Emoji::IN_TROUBLE;
        case InvestigationType::FINE:
            return Emoji::THINKING;
        case InvestigationType::ARREST:
            return Emoji::VERY_HAPPY;
        default:
            break;
        }
        break;
    default:
        break;
    }
    engine::Log::Error("Invalid action and investigation settings");
    return Emoji::NONE;
}
