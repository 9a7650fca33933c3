#pragma once
// Registers the debug menu's content-placeable components with the type registry.

namespace ZBDebug::DebugMenu {

// "ZBDebug::DebugMenu::DebugCheats".
void RegisterDebugMenuTypes();

} // namespace ZBDebug::DebugMenu
