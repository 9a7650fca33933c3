/*
 * Creates the hub on first use and fills its four slots. Each initialiser goes through Instance(),
 * so whichever runs first also creates the hub, and they can run in any order. A filled slot keeps
 * its first object, and the arguments of a later call are dropped.
 */
#include "framework/core/Umbrella.h"

namespace ZBCore {

std::unique_ptr<Umbrella> Umbrella::s_instance;

Umbrella& Umbrella::Instance() {
    if (s_instance == nullptr) {
        // The constructor is private, so std::make_unique cannot reach it; hence the plain new.
        s_instance.reset(new Umbrella());
    }
    return *s_instance;
}

void Umbrella::Shutdown() {
    // Access pointers taken from the hub earlier dangle after this.
    s_instance.reset();
}

void Umbrella::InitialiseCoreUmbrella(const CoreServices& services) {
    Umbrella& hub = Instance();
    if (hub.m_coreAccess == nullptr) {
        hub.m_coreAccess = std::make_unique<CoreAccess>(services);
    }
}

void Umbrella::InitialiseAnalyticsUmbrella(ZBAnalytics::Analytics::AnalyticsHandler* analyticsHandler,
                                           ZBAnalytics::Analytics::AnalyticsManager* analyticsManager) {
    Umbrella& hub = Instance();
    if (hub.m_analyticsAccess == nullptr) {
        hub.m_analyticsAccess = std::make_unique<AnalyticsAccess>(analyticsHandler, analyticsManager);
    }
}

void Umbrella::InitialiseAudioUmbrella(ZBAudio::AudioManager* audioManager) {
    Umbrella& hub = Instance();
    if (hub.m_audioAccess == nullptr) {
        hub.m_audioAccess = std::make_unique<AudioAccess>(audioManager);
    }
}

void Umbrella::InitialiseHapticsUmbrella(ZBHaptics::Haptics::HapticsManager* hapticsManager) {
    Umbrella& hub = Instance();
    if (hub.m_hapticsAccess == nullptr) {
        hub.m_hapticsAccess = std::make_unique<HapticsAccess>(hapticsManager);
    }
}

} // namespace ZBCore
