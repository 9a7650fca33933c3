#pragma once
// The service hub: one lazily created object holding the four access objects through which gameplay
// reaches the core services, analytics, audio and haptics. The start-up sequence fills each slot once;
// a later call for a filled slot changes nothing. Lives until Shutdown() (end of the run, or a test).

#include <memory>

#include "framework/core/AnalyticsAccess.h"
#include "framework/core/AudioAccess.h"
#include "framework/core/CoreAccess.h"
#include "framework/core/HapticsAccess.h"

namespace ZBCore {

class Umbrella {
public:
    static Umbrella& Instance();
    // Drops the hub and its access objects; the next Instance() starts an empty one.
    static void Shutdown();

    static void InitialiseCoreUmbrella(const CoreServices& services);
    static void InitialiseAnalyticsUmbrella(ZBAnalytics::Analytics::AnalyticsHandler* analyticsHandler,
                                            ZBAnalytics::Analytics::AnalyticsManager* analyticsManager);
    static void InitialiseAudioUmbrella(ZBAudio::AudioManager* audioManager);
    static void InitialiseHapticsUmbrella(ZBHaptics::Haptics::HapticsManager* hapticsManager);

    // Null until the start-up sequence has made the access object.
    AnalyticsAccess* Analytics() const { return m_analyticsAccess.get(); }
    AudioAccess* Audio() const { return m_audioAccess.get(); }
    CoreAccess* Core() const { return m_coreAccess.get(); }
    HapticsAccess* Haptics() const { return m_hapticsAccess.get(); }

private:
    Umbrella() = default;

    std::unique_ptr<AnalyticsAccess> m_analyticsAccess;
    std::unique_ptr<AudioAccess> m_audioAccess;
    std::unique_ptr<CoreAccess> m_coreAccess;
    static std::unique_ptr<Umbrella> s_instance;
    std::unique_ptr<HapticsAccess> m_hapticsAccess;
};

} // namespace ZBCore
