#pragma once
// Registers the debug menu's content-placeable components with the type registry.

namespace ZBDebug::DebugMenu {

// "ZBDebug::DebugMenu::DebugCheats", the menu ("ZorbelDebugMenu", "DebugPageCreator"), its template
// elements ("ZorbelDebugButton", "ZorbelDebugToggle", "ZorbelDebugText", "ZorbelDebugGameObjectText",
// "ZorbelDebugInputField") and "LogsCollector", each under "ZBDebug::DebugMenu::".
void RegisterDebugMenuTypes();

} // namespace ZBDebug::DebugMenu
