#pragma once
// The core's event hub: pop-ups appearing and going, the platform's back action, and the application's
// pause and quit in two steps: the high-priority events come first in the bootstrap's sequence (before
// the services save), the low-priority ones last (after everything is saved and flushed). Raised by
// the pop-up base and the bootstrap; anything may listen (subscribe when created, unsubscribe when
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

    // The app goes to the background (true) or comes back (false).
    static inline engine::Event<bool> HighPriorityPause;
    static inline engine::Event<bool> LowPriorityPause;
    static inline engine::Event<> HighPriorityQuit;
    static inline engine::Event<> LowPriorityQuit;

    static void SendPopupShownEvent(UI::PopUpBase* popUp) { PopupShown.Raise(popUp); }
    static void SendPopupClosedEvent(UI::PopUpBase* popUp) { PopupClosed.Raise(popUp); }
    static void SendSystemBackPressed() { SystemBackPressed.Raise(); }
    static void SendHighPriorityPause(bool paused) { HighPriorityPause.Raise(paused); }
    static void SendLowPriorityPause(bool paused) { LowPriorityPause.Raise(paused); }
    static void SendHighPriorityQuit() { HighPriorityQuit.Raise(); }
    static void SendLowPriorityQuit() { LowPriorityQuit.Raise(); }
};

} // namespace ZBCore
