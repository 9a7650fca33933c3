#pragma once
// Remembers which action ended the cop scene and what verdict the driver deserves, and raises the bus
// event that makes the reaction panel show the matching emoji. Both are cleared for every round.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"

class EmojisController : public engine::Component {
public:
    static void Reflect(auto& t) { t.Method("ResetActions", &EmojisController::ResetActions); }

    void Awake() override;
    void OnDestroy() override;

    void SetAction(RoundResults action) { m_action = action; }
    void SetInvestigationType(InvestigationType investigation) { m_investigation = investigation; }
    RoundResults action() const { return m_action; }
    InvestigationType investigation() const { return m_investigation; }
    // Raises ShowEmojiEvent with the stored pair.
    void ShowEmoji() const;
    void ResetActions();
    // The emoji of the stored pair; NONE, with "Invalid action and investigation settings" logged, for
    // a pair the table does not name.
    Emoji GetEmoji() const;
    static Emoji EmojiFor(RoundResults action, InvestigationType investigation);
    // The car whose driver reacts next (the reaction bubble is anchored to it); none after a reset.
    void SetSpeaker(engine::GameObject* car) { m_speaker = car; }
    engine::GameObject* speaker() const { return m_speaker.Get(); }

private:
    void Gameplay_PullOverPressed() { m_action = RoundResults::PULLED_OVER; }
    void Gameplay_SpikesPressed() { m_action = RoundResults::SPIKED; }
    void Gameplay_PlayerCrashed() { m_action = RoundResults::CRASHED_INTO; }
    void Gameplay_Escaped() { m_action = RoundResults::ESCAPED; }

    RoundResults m_action = RoundResults::NONE;
    InvestigationType m_investigation = InvestigationType::NONE;
    engine::Ref<engine::GameObject> m_speaker;
};
