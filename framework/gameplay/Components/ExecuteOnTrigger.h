#pragma once
// Raises its event with the other collider when one enters its trigger volume (ground-plane physics).

#include "framework/gameplay/Components/AuthoredEvents.h"

namespace ZBGameplay {

class ExecuteOnTrigger : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_events", &ExecuteOnTrigger::m_events); }
    void OnTriggerEnter(engine::Collider& other) override;
    ColliderEvent m_events;
};

} // namespace ZBGameplay
