#include "debugmenu/DebugMenuRegistration.h"

#include "debugmenu/DebugCheats.h"
#include "debugmenu/DebugPageCreator.h"
#include "debugmenu/ZorbelDebugMenu.h"
#include "debugmenu/elements/ZorbelDebugButton.h"
#include "debugmenu/elements/ZorbelDebugGameObjectText.h"
#include "debugmenu/elements/ZorbelDebugInputField.h"
#include "debugmenu/elements/ZorbelDebugText.h"
#include "debugmenu/elements/ZorbelDebugToggle.h"
#include "debugmenu/logger/LogsCollector.h"
#include "engine/content/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace ZBDebug::DebugMenu {

void RegisterDebugMenuTypes() {
    engine::RegisterComponent<DebugCheats>("ZBDebug::DebugMenu::DebugCheats");
    engine::RegisterComponent<ZorbelDebugMenu>("ZBDebug::DebugMenu::ZorbelDebugMenu");
    engine::RegisterComponent<DebugPageCreator>("ZBDebug::DebugMenu::DebugPageCreator");
    engine::RegisterComponent<ZorbelDebugButton>("ZBDebug::DebugMenu::ZorbelDebugButton");
    engine::RegisterComponent<ZorbelDebugToggle>("ZBDebug::DebugMenu::ZorbelDebugToggle");
    engine::RegisterComponent<ZorbelDebugText>("ZBDebug::DebugMenu::ZorbelDebugText");
    engine::RegisterComponent<ZorbelDebugGameObjectText>("ZBDebug::DebugMenu::ZorbelDebugGameObjectText");
    engine::RegisterComponent<ZorbelDebugInputField>("ZBDebug::DebugMenu::ZorbelDebugInputField");
    engine::RegisterComponent<LogsCollector>("ZBDebug::DebugMenu::LogsCollector");
}

} // namespace ZBDebug::DebugMenu
