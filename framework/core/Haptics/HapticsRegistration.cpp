/*
 * Ties HapticsManager to its fully qualified name, the string by which the content registry knows
 * it.
 */
#include "framework/core/Haptics/HapticsRegistration.h"

#include "engine/content/Reflect.h"
#include "framework/core/Haptics/HapticsManager.h"

namespace ZBHaptics::Haptics {

void RegisterHapticsTypes() {
    engine::RegisterComponent<HapticsManager>("ZBHaptics::Haptics::HapticsManager");
}

} // namespace ZBHaptics::Haptics
