#pragma once
// Authored events with one argument, for the trigger relays and the text event relay: the bindings of
// content (each called with the argument's text: the other object's name, or the event's name) and the
// listeners added from code (with the argument itself). Clones start without code listeners.

#include <string>
#include <vector>

#include "engine/ui/RuntimeEvent.h"
#include "engine/ui/UIBinding.h"

namespace engine {
class Collider;
class Collider2D;
} // namespace engine

namespace ZBGameplay {

template <class Arg> struct AuthoredEvent {
    static void Reflect(auto& t) { t.Field("m_calls", &AuthoredEvent::m_calls); }

    void Invoke(Arg argument, const std::string& text) {
        listeners.Raise(argument);
        engine::UIBinding::InvokeAll(m_calls, text);
    }

    std::vector<engine::UIBinding> m_calls;
    engine::RuntimeEvent<Arg> listeners;
};

using ColliderEvent = AuthoredEvent<engine::Collider&>;
using Collider2DEvent = AuthoredEvent<engine::Collider2D&>;
using StringEvent = AuthoredEvent<const std::string&>;

} // namespace ZBGameplay
