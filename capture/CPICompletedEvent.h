#pragma once
// The end of a staged sequence, as one scene-wide event: bind TriggerCompleteEvent to the sequence's
// last animation event or timeline signal, and the capture tools stop taking input and show their
// level-complete overlay.

#include "engine/core/Component.h"
#include "engine/event/Event.h"

class CPICompletedEvent : public engine::Component {
public:
    static void Reflect(auto& t) { t.Method("TriggerCompleteEvent", &CPICompletedEvent::TriggerCompleteEvent); }

    static inline engine::Event<> CPILevelComplete;

    // Raises CPILevelComplete when anyone listens.
    static void SendLevelCompleteEvent();
    void TriggerCompleteEvent();
};
