/*
 * Binds the name that content uses to the DebugCheats component type.
 */
#include "debugmenu/DebugMenuRegistration.h"

#include "debugmenu/DebugCheats.h"
#include "engine/content/Reflect.h"

namespace ZBDebug::DebugMenu {

void RegisterDebugMenuTypes() {
    engine::RegisterComponent<DebugCheats>("ZBDebug::DebugMenu::DebugCheats");
}

} // namespace ZBDebug::DebugMenu
