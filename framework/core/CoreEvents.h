#pragma once
// The core's event hub: pop-ups appearing and going, and the platform's back action. Raised by the
// pop-up base and the bootstrap; anything may listen (subscribe when created, unsubscribe when
// destroyed). Main thread only; an event without listeners does nothing.

#include "engine/event/Event.h"

namespace ZBCore {

namespace UI {
class PopUpBase;
}

class CoreEvents {
public:
    // A pop-up was created and placed on the core canvas (before it counts itself open).
    static inline engine::Event<UI::PopUpBase*> PopupShown;
    // A pop-up's object is being destroyed.
    static inline engine::Event<UI::PopUpBase*> PopupClosed;
    // The platform's back action (Escape on a desktop, the back button on Android) this frame.
    static inline engine::Event<> SystemBackPressed;

    static void SendPopupShownEvent(UI::PopUpBase* popUp) { PopupShown.Raise(popUp); }
    static void SendPopupClosedEvent(UI::PopUpBase* popUp) { PopupClosed.Raise(popUp); }
    static void SendSystemBackPressed() { SystemBackPressed.Raise(); }
};

} // namespace ZBCore
