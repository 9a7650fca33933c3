#include "app/Runner.h"

#include "debugmenu/DebugMenuRegistration.h"
#include "framework/core/CoreRegistration.h"
#include "framework/gameplay/GameplayRegistration.h"

namespace app {

void RegisterAllTypes() {
    // One call per layer, lowest first; the game's own types join as their modules land.
    ZBCore::RegisterCoreTypes();
    ZBGameplay::RegisterGameplayTypes();
    ZBDebug::DebugMenu::RegisterDebugMenuTypes();
}

} // namespace app
