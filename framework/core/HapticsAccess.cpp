/*
 * Forwards haptic calls to the manager through a weak reference that is read afresh in each call.
 * When that gives null, calls that act are dropped and queries return a fixed answer. The access
 * keeps no other state, so the support flag and the switch are the manager's own.
 */
#include "framework/core/HapticsAccess.h"

#include "framework/core/Haptics/HapticsManager.h"

namespace ZBCore {

HapticsAccess::HapticsAccess(ZBHaptics::Haptics::HapticsManager* hapticsManager) : m_hapticsManager(hapticsManager) {}

ZBHaptics::Haptics::HapticsManager* HapticsAccess::GetHapticsManager() const {
    return m_hapticsManager.Get();
}

void HapticsAccess::Trigger(ZBHaptics::Haptics::HapticType hapticType) {
    if (ZBHaptics::Haptics::HapticsManager* manager = m_hapticsManager.Get()) {
        manager->Trigger(hapticType);
    }
}

void HapticsAccess::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                 ZBHaptics::Haptics::HapticType hapticType, bool useRealTime) {
    if (ZBHaptics::Haptics::HapticsManager* manager = m_hapticsManager.Get()) {
        manager->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
    }
}

bool HapticsAccess::GetSupported() const {
    const ZBHaptics::Haptics::HapticsManager* manager = m_hapticsManager.Get();
    // Also false for a manager that has not run Initialise, because its flag starts false.
    return manager != nullptr && manager->Supported();
}

bool HapticsAccess::GetEnabled() const {
    const ZBHaptics::Haptics::HapticsManager* manager = m_hapticsManager.Get();
    // The fallback matches the default in HapticsManager::Enabled; change the two together.
    return manager != nullptr ? manager->Enabled() : true;
}

void HapticsAccess::SetEnabled(bool enabled) {
    if (ZBHaptics::Haptics::HapticsManager* manager = m_hapticsManager.Get()) {
        manager->SetEnabled(enabled);
    }
}

} // namespace ZBCore
