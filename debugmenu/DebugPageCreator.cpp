/*
 * Builds the debug menu's pages by calling AddPage on the menu component beside it, once, in
 * Awake. Call order is page order, and the menu starts at index 0, so the first page added is the
 * one shown.
 */
#include "debugmenu/DebugPageCreator.h"

#include "debugmenu/ZorbelDebugMenu.h"
#include "debugmenu/ZorbelDebugPage.h"
#include "debugmenu/logger/DebugLoggerDebugPage.h"
#include "debugmenu/pages/DebugMenuDebugPage.h"
#include "debugmenu/pages/DebuggerSettingsDebugPage.h"
#include "debugmenu/pages/DeviceInfoDebugPage.h"
#include "debugmenu/pages/GraphicsDebugPage.h"
#include "debugmenu/pages/VorraDebugPage.h"
#include "engine/core/GameObject.h"

namespace ZBDebug::DebugMenu {

void DebugPageCreator::Awake() {
    auto* menu = GetComponent<ZorbelDebugMenu>();
    // A duplicate menu destroys its own object in Awake, possibly before this runs; no pages
    // should be built on it.
    if (menu == nullptr || menu->isDestroyed() || gameObject().isDestroyed()) {
        return;
    }
    menu->AddPage<ZorbelDebugPage>("Core");
    menu->AddPage<VorraDebugPage>("Vorra");
    menu->AddPage<DebugMenuDebugPage>("Debug Menu");
    menu->AddPage<DebuggerSettingsDebugPage>("Debugger Settings");
    menu->AddPage<DebugLoggerDebugPage>("Logger");
    menu->AddPage<GraphicsDebugPage>("Graphics");
    menu->AddPage<DeviceInfoDebugPage>("Device Info");
}

} // namespace ZBDebug::DebugMenu
