#include "ui/SpeedDisplay.h"

#include "engine/text/TextFormat.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"

void SpeedDisplay::Awake() {
    GameManager* manager = GameManager::Instance();
    const LevelManager* levels = manager != nullptr ? manager->levelManager() : nullptr;
    if (engine::Text* sign = m_speedLimitDisplay.Get(); sign != nullptr && levels != nullptr) {
        sign->SetText(engine::TextFormat::FormatFixed0(levels->GetRoundSpeedLimit()));
    }
}
