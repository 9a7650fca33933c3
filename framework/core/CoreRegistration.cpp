#include "framework/core/CoreRegistration.h"

#include "engine/content/Reflect.h"
#include "framework/analytics/AnalyticsRegistration.h"
#include "framework/core/Audio/AudioRegistration.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/Haptics/HapticsRegistration.h"
#include "framework/core/Interface/CoreUIInterface.h"
#include "framework/core/Interface/ProjectSaveDataInterface.h"
#include "framework/core/Log/DebuggerSettings.h"

namespace ZBCore {

void RegisterCoreTypes() {
    engine::RegisterComponent<Bootstrap>("ZBCore::Bootstrap");
    engine::RegisterRecord<DebuggerSettings>("ZBCore::DebuggerSettings");
    engine::RegisterComponent<ProjectSaveDataInterface>("ProjectSaveDataInterface");
    engine::RegisterComponent<Interface::CoreUIInterface>("ZBCore::Interface::CoreUIInterface");
    RegisterCoreUITypes();
    RegisterUserInterfaceTypes();
    ZBAudio::RegisterAudioTypes();
    ZBHaptics::Haptics::RegisterHapticsTypes();
    ZBAnalytics::Analytics::RegisterAnalyticsTypes();
}

} // namespace ZBCore
