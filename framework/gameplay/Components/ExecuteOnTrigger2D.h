#pragma once
// Raises its event with the other shape when one starts to overlap its 2-D trigger area (x-y plane).

#include "engine/physics/Collider2D.h"
#include "framework/gameplay/Components/AuthoredEvents.h"

namespace ZBGameplay {

class ExecuteOnTrigger2D : public engine::Component, public engine::ITriggerHandler2D {
public:
    static void Reflect(auto& t) { t.Field("m_events", &ExecuteOnTrigger2D::m_events); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    Collider2DEvent m_events;
};

} // namespace ZBGameplay
