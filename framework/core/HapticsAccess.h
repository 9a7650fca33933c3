#pragma once
// The hub's door to the haptics manager. Without it (or once its object is gone) nothing pulses, haptics
// read as unsupported and the player's switch reads as its default, on.

#include "engine/core/Ref.h"
#include "framework/core/CoreServicesFwd.h"
#include "framework/core/HapticType.h"

namespace ZBCore {

class HapticsAccess {
public:
    explicit HapticsAccess(ZBHaptics::Haptics::HapticsManager* hapticsManager);

    void Trigger(ZBHaptics::Haptics::HapticType hapticType);
    void TriggerBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                      ZBHaptics::Haptics::HapticType hapticType = ZBHaptics::Haptics::HapticType::MEDIUM,
                      bool useRealTime = false);
    bool GetSupported() const;
    bool GetEnabled() const;
    void SetEnabled(bool enabled);

    ZBHaptics::Haptics::HapticsManager* GetHapticsManager() const;

private:
    // The manager is a scene component: held weakly, like every reference to one kept across frames.
    engine::Ref<ZBHaptics::Haptics::HapticsManager> m_hapticsManager;
};

} // namespace ZBCore
