#pragma once
// Short vibration feedback: single pulses of a kind, random-paced bursts, and a selection pulse whenever
// the player presses an interactive control (unless the control is tagged "DontTriggerHaptic"). The
// player's switch lives in the save store ("BUCKET_HAPTIC_MANAGER" / "haptic_enabled", default on) and
// is read at every use. Whether the device can pulse is asked once, at Initialise. Made by the start-up
// sequence on an object kept for the whole run; bursts are routines of this component and stop with
// its object.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "framework/core/HapticType.h"
#include "framework/core/Haptics/HapticsBase.h"

namespace ZBHaptics::Haptics {

class HapticsManager : public engine::Component {
public:
    using HapticType = ZBHaptics::Haptics::HapticType;
    static constexpr const char* DONT_TRIGGER_HAPTIC_TAG = "DontTriggerHaptic";

    HapticsManager();
    ~HapticsManager() override;
    // A copy has no back end until its own Initialise.
    HapticsManager(const HapticsManager& other);
    HapticsManager& operator=(const HapticsManager&) = delete;

    // Makes the platform's back end (the desktop one here) and asks it whether haptics are supported.
    void Initialise();
    // The same with a given back end (other platforms, tests). A null back end leaves haptics off.
    void Initialise(std::unique_ptr<HapticsBase> backend);

    // The saved switch; on when nothing is saved or there is no save store.
    bool Enabled() const;
    // Saves the switch (also when it already had that value).
    void SetEnabled(bool enabled);
    bool Supported() const { return m_supported; }
    HapticsBase* Backend() const { return m_haptics.get(); }

    // One pulse when there is a back end, it is supported and the switch is on.
    void Trigger(HapticType type);
    // `hapticBurstAmount` pulses, each followed by a wait of `timeBetweenHapticsBurst` × r seconds (r
    // uniform in [0, 1), fresh per wait) of real time or of game time. Several bursts can run at once.
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType, bool useRealTime);

    // The selection pulse for a press on an interactive control.
    void Update() override;

private:
    engine::Routine Burst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                          bool useRealTime);

    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
};

} // namespace ZBHaptics::Haptics
