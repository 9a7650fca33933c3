#pragma once
// Counts one rewarded-advert offer on the open analytics record when its object starts and/or whenever
// it is enabled (both authored), for a button or panel that offers an advert.

#include "engine/core/Component.h"

namespace ZBGameplay {

class RewardAdOfferedTrigger : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_triggerOnStart", &RewardAdOfferedTrigger::m_triggerOnStart)
            .Field("m_triggerOnEnable", &RewardAdOfferedTrigger::m_triggerOnEnable)
            .Method("IncrementCounter", &RewardAdOfferedTrigger::IncrementCounter);
    }

    void IncrementCounter();

    void Start() override;
    void OnEnable() override;

    bool m_triggerOnStart = false;
    bool m_triggerOnEnable = false;
};

} // namespace ZBGameplay
