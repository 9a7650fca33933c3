#pragma once
// Events of the core UI layer: the number of open pop-ups after one opened or closed (HUD elements
// hide behind pop-ups with it). Main thread only.

#include "engine/event/Event.h"

namespace ZBCore::UI {

class UIEvents {
public:
    static inline engine::Event<int> PopUpShown; // argument: pop-ups open now

    static void SendPopUpShownEvent(int popupsActive) { PopUpShown.Raise(popupsActive); }
};

} // namespace ZBCore::UI
