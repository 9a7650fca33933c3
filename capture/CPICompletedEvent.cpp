/*
 * Passes the bindable instance method on to the static event.
 */
#include "capture/CPICompletedEvent.h"

void CPICompletedEvent::SendLevelCompleteEvent() {
    CPILevelComplete.Raise();
}

void CPICompletedEvent::TriggerCompleteEvent() {
    SendLevelCompleteEvent();
}
