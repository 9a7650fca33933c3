/*
 * Registers the framework's component types with the engine, pairing each C++ class with a text
 * name. Core and user-interface types are listed directly, then the audio, haptics and analytics
 * modules add their own through one call each. A new core component needs its line here, while a
 * new audio one belongs in RegisterAudioTypes().
 */
#include "framework/core/CoreRegistration.h"

#include "engine/content/Reflect.h"
#include "framework/analytics/AnalyticsRegistration.h"
#include "framework/core/Audio/AudioRegistration.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/Haptics/HapticsRegistration.h"
#include "framework/core/Interface/CoreUIInterface.h"
#include "framework/core/Interface/ProjectSaveDataInterface.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/UI/PopUpInfo.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/core/UserInterface/AudioAutoButton.h"
#include "framework/core/UserInterface/PopUpSettings.h"
#include "framework/core/UserInterface/Screen.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "framework/core/UserInterface/SettingsButton.h"

namespace ZBCore {

void RegisterCoreTypes() {
    // The name is a separate string, so renaming the class leaves it as it was; changing the text
    // breaks whatever still refers to the old one.
    engine::RegisterComponent<Bootstrap>("ZBCore::Bootstrap");
    // Registered without a namespace prefix, unlike the other names in this list.
    engine::RegisterComponent<ProjectSaveDataInterface>("ProjectSaveDataInterface");
    engine::RegisterComponent<Interface::CoreUIInterface>("ZBCore::Interface::CoreUIInterface");
    engine::RegisterComponent<UI::UIAnimator>("ZBCore::UI::UIAnimator");
    // The base class has its own entry beside PopUpInfo, so it is registered under its own name
    // too.
    engine::RegisterComponent<UI::PopUpBase>("ZBCore::UI::PopUpBase");
    engine::RegisterComponent<UI::PopUpInfo>("ZBCore::UI::PopUpInfo");
    engine::RegisterComponent<ZBUserInterface::Screen>("ZBUserInterface::Screen");
    engine::RegisterComponent<ZBUserInterface::ScreenManager>("ZBUserInterface::ScreenManager");
    engine::RegisterComponent<ZBUserInterface::PopUpSettings>("ZBUserInterface::PopUpSettings");
    engine::RegisterComponent<ZBUserInterface::SettingsButton>("ZBUserInterface::SettingsButton");
    engine::RegisterComponent<ZBUserInterface::AudioAutoButton>("ZBUserInterface::AudioAutoButton");
    ZBAudio::RegisterAudioTypes();
    ZBHaptics::Haptics::RegisterHapticsTypes();
    ZBAnalytics::Analytics::RegisterAnalyticsTypes();
}

} // namespace ZBCore
