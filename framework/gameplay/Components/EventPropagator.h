#pragma once
// Raises its event with a name, for animation events and other authored hooks that call
// PropagateEvent("Name").

#include "framework/gameplay/Components/AuthoredEvents.h"

class EventPropagator : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_event", &EventPropagator::m_event).Method("PropagateEvent", &EventPropagator::PropagateEvent);
    }
    void PropagateEvent(const std::string& eventName) { m_event.Invoke(eventName, eventName); }
    ZBGameplay::StringEvent m_event;
};
