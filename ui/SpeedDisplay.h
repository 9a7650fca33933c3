#pragma once
// The speed limit of the round as a sign: the number in `m_speedLimitDisplay` (no decimals) and, when
// set, the unit the game reads speeds in (GameplayConfig.speedUnit) in `m_unitDisplay`. The roadside
// sign writes it once when it is made (every round loads a fresh road, sign included); a sign on the
// game screen, which lives through the level's rounds, sets `m_followRounds` and writes it again at
// the start of every round.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/GameEnums.h"

class SpeedDisplay : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_speedLimitDisplay", &SpeedDisplay::m_speedLimitDisplay)
            .Field("m_unitDisplay", &SpeedDisplay::m_unitDisplay)
            .Field("m_followRounds", &SpeedDisplay::m_followRounds);
    }

    void Awake() override;
    void OnDestroy() override;
    // Writes the current round's limit and the unit.
    void Refresh();

    engine::Ref<engine::Text> m_speedLimitDisplay;
    engine::Ref<engine::Text> m_unitDisplay;
    bool m_followRounds = false;

private:
    void Gameplay_StateChanged(GameStates state);
    bool m_subscribed = false;
};
