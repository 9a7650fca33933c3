#pragma once
// Names of the services the hub's access objects forward to. Each is owned by the start-up sequence;
// an access holds a pointer that stays null until its service exists, and then does nothing.

namespace ZBCore {
class DeviceSettingsManager;
class LocalPushNotification;
class NetworkSettingsManager;
class ZBInputController;
} // namespace ZBCore

namespace ZBCore::Stats {
class UseStatsManager;
}

namespace ZBCore::UI {
class CoreUI;
}

namespace ZBCore::SaveData {
class SaveDataManager;
}

namespace ZBAnalytics::Analytics {
class AnalyticsHandler;
class AnalyticsManager;
} // namespace ZBAnalytics::Analytics

namespace ZBAudio {
class AudioManager;
class AudioSoundList;
struct AudioClipReference;
} // namespace ZBAudio

namespace ZBHaptics::Haptics {
class HapticsManager;
}
