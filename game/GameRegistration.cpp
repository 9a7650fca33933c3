#include "game/GameRegistration.h"

void RegisterGameTypes() {
    RegisterGameRecordTypes();
    RegisterCarTypes();
    RegisterPlayerAndRoadTypes();
    RegisterSessionTypes();
}
