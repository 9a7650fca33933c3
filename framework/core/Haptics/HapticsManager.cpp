/*
 * Decides which requested pulses reach the back end, whether they come from single calls, timed
 * bursts or presses on controls. Initialise has to run first, because until then there is no back
 * end and Trigger does nothing. Trigger is the gate for bursts as well: it tests the back end, its
 * support and the player's switch for each pulse. The switch is not cached here but read through
 * the hub's core access, so a change takes effect at the next pulse.
 */
#include "framework/core/Haptics/HapticsManager.h"

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/random/RandomGenerator.h"
#include "framework/analytics/Schemas/PlayerInteractionSchema.h"
#include "framework/core/Haptics/HapticsDesktop.h"
#include "framework/core/Haptics/HapticsSelection.h"
#include "framework/core/SaveData/BucketHaptic.h"
#include "framework/core/Umbrella.h"

namespace ZBHaptics::Haptics {

using ZBCore::SaveData::BucketHaptic;

HapticsManager::HapticsManager() = default;
HapticsManager::~HapticsManager() = default;
// Copies only the component base. The back end has a single owner, so the copy starts with a null
// m_haptics and m_supported false.
HapticsManager::HapticsManager(const HapticsManager& other) : engine::Component(other) {}

void HapticsManager::Initialise() {
    Initialise(std::make_unique<HapticsDesktop>());
}

void HapticsManager::Initialise(std::unique_ptr<HapticsBase> backend) {
    m_haptics = std::move(backend);
    // The null test comes first, so a null back end reads as unsupported without being called.
    m_supported = m_haptics != nullptr && m_haptics->IsSupported();
}

bool HapticsManager::Enabled() const {
    const ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core();
    return core != nullptr ? core->GetBool(BucketHaptic::HAPTIC_ENABLED, true) : true;
}

void HapticsManager::SetEnabled(bool enabled) {
    if (ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core()) {
        core->SetBool(BucketHaptic::HAPTIC_ENABLED, enabled);
        // A settings change is a checkpoint.
        core->SaveBucketData();
    }
    engine::Log::Debug(fmt::format("Haptics toggled {}", enabled ? 1 : 0));
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        // Sent even when the value did not change, and also when there was no core access to save
        // it.
        analytics->AddEvent(ZBAnalytics::Analytics::PlayerInteractionSchema(
            "Haptics", ZBAnalytics::Analytics::InteractionAction::TOGGLED, enabled ? 1 : 0));
    }
}

void HapticsManager::Trigger(HapticType type) {
    if (m_haptics != nullptr && m_supported && Enabled()) {
        m_haptics->Trigger(type);
    }
}

void HapticsManager::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                  bool useRealTime) {
    StartRoutine(Burst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime));
}

engine::Routine HapticsManager::Burst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                      bool useRealTime) {
    // Seeded from the shared generator, so a seeded run repeats its bursts and two bursts still differ.
    engine::RandomGenerator random(static_cast<int>(engine::Random::Shared().NextUInt32()));
    // A count of zero or less gives no pulse. Trigger tests the switch again on each pass, so
    // turning haptics off in mid-burst silences the rest while the waits run on.
    for (int i = 0; i < hapticBurstAmount; ++i) {
        Trigger(hapticType);
        // With timeBetweenHapticsBurst 0.1 and a draw of 0.25 the wait is 0.025 seconds; 15 pulses
        // ask for less than 1.5 seconds of waiting in total.
        const float wait = timeBetweenHapticsBurst * static_cast<float>(random.NextDouble());
        if (useRealTime) {
            co_await engine::WaitForSecondsRealtime{wait};
        } else {
            co_await engine::WaitForSeconds{wait};
        }
    }
}

void HapticsManager::Update() {
    if (!Enabled() || !engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    engine::GameObject* selected = HapticsSelection::SelectedInteractiveControl();
    if (selected == nullptr || selected->CompareTag(DONT_TRIGGER_HAPTIC_TAG)) {
        return;
    }
    // Goes through the hub instead of calling Trigger here, so a press gives no pulse while the
    // hub has no haptics access.
    if (ZBCore::HapticsAccess* haptics = ZBCore::Umbrella::Instance().Haptics()) {
        haptics->Trigger(HapticType::SELECTION);
    }
}

} // namespace ZBHaptics::Haptics
