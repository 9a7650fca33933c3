#include "ui/SpeedDisplay.h"

#include "engine/text/TextFormat.h"
#include "game/GameplayEvents.h"
#include "game/content/GameplayConfig.h"
#include "game/session/RoadSession.h"

void SpeedDisplay::Awake() {
    Refresh();
    if (m_followRounds) {
        GameplayEvents::GameStateChangedEvent.Subscribe(this, &SpeedDisplay::Gameplay_StateChanged);
        m_subscribed = true;
    }
}

void SpeedDisplay::OnDestroy() {
    if (m_subscribed) {
        GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &SpeedDisplay::Gameplay_StateChanged);
        m_subscribed = false;
    }
}

void SpeedDisplay::Gameplay_StateChanged(GameStates state) {
    if (state == GameStates::MISSION_INTRO || state == GameStates::COP_SCENE) {
        Refresh();
    }
}

void SpeedDisplay::Refresh() {
    // Through the road's session, which never sets the game manager up: a sign that wakes with a road
    // loaded on its own (a developer scene, a content check) must not start the game.
    if (engine::Text* sign = m_speedLimitDisplay.Get()) {
        sign->SetText(engine::TextFormat::FormatFixed0(RoadSession::Get().GetRoundSpeedLimit()));
    }
    if (engine::Text* unit = m_unitDisplay.Get()) {
        const GameplayConfig* config = GameplayConfig::Instance();
        unit->SetText(config != nullptr ? config->speedUnit : std::string("mph"));
    }
}
