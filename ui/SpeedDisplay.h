#pragma once
// The speed-limit sign beside the road: a text in the 3-D scene showing the round's limit, written
// once when the sign is created (every round loads a fresh road, sign included).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class SpeedDisplay : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_speedLimitDisplay", &SpeedDisplay::m_speedLimitDisplay); }

    void Awake() override;

    engine::Ref<engine::Text> m_speedLimitDisplay;
};
