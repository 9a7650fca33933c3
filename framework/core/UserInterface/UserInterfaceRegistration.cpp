/*
 * Ties five user interface component classes to the text names they are registered under, all in
 * one call that must run before anything looks them up by name.
 */
#include "framework/core/CoreRegistration.h"

#include "engine/content/Reflect.h"
#include "framework/core/UserInterface/AudioAutoButton.h"
#include "framework/core/UserInterface/PopUpSettings.h"
#include "framework/core/UserInterface/Screen.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "framework/core/UserInterface/SettingsButton.h"

namespace ZBCore {

void RegisterUserInterfaceTypes() {
    // Each name is written out by hand beside its class, so renaming a class leaves the text as it
    // was.
    engine::RegisterComponent<ZBUserInterface::Screen>("ZBUserInterface::Screen");
    engine::RegisterComponent<ZBUserInterface::ScreenManager>("ZBUserInterface::ScreenManager");
    engine::RegisterComponent<ZBUserInterface::PopUpSettings>("ZBUserInterface::PopUpSettings");
    engine::RegisterComponent<ZBUserInterface::SettingsButton>("ZBUserInterface::SettingsButton");
    engine::RegisterComponent<ZBUserInterface::AudioAutoButton>("ZBUserInterface::AudioAutoButton");
}

} // namespace ZBCore
