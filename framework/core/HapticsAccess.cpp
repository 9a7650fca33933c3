#include "framework/core/HapticsAccess.h"

namespace ZBCore {

// The haptics manager attaches here when it is written; until then its pointer can only be null.

HapticsAccess::HapticsAccess(ZBHaptics::Haptics::HapticsManager* hapticsManager) : m_hapticsManager(hapticsManager) {}

void HapticsAccess::Trigger(ZBHaptics::Haptics::HapticType) {}

void HapticsAccess::TriggerBurst(int, float, ZBHaptics::Haptics::HapticType, bool) {}

bool HapticsAccess::GetSupported() const {
    return false;
}

bool HapticsAccess::GetEnabled() const {
    return true;
}

void HapticsAccess::SetEnabled(bool) {}

} // namespace ZBCore
