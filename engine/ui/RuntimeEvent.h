#pragma once
// An engine::Event that a component can hold and still be copied: a clone (Instantiate) starts with no
// listeners, as listeners added from code belong to the original's subscribers.

#include "engine/event/Event.h"

namespace engine {

template <class... Args> class RuntimeEvent : public Event<Args...> {
public:
    RuntimeEvent() = default;
    RuntimeEvent(const RuntimeEvent&) : Event<Args...>() {}
    RuntimeEvent& operator=(const RuntimeEvent&) { return *this; }
};

} // namespace engine
