#include "framework/core/CoreRegistration.h"

#include "engine/content/Reflect.h"
#include "framework/core/Audio/AudioRegistration.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/Haptics/HapticsRegistration.h"
#include "framework/core/Interface/ProjectSaveDataInterface.h"
#include "framework/core/UI/UIAnimator.h"

namespace ZBCore {

void RegisterCoreTypes() {
    engine::RegisterComponent<Bootstrap>("ZBCore::Bootstrap");
    engine::RegisterComponent<ProjectSaveDataInterface>("ProjectSaveDataInterface");
    engine::RegisterComponent<UI::UIAnimator>("ZBCore::UI::UIAnimator");
    ZBAudio::RegisterAudioTypes();
    ZBHaptics::Haptics::RegisterHapticsTypes();
}

} // namespace ZBCore
