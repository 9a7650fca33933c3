#pragma once
// "player_install": sent once per installation (the saved flag "sent_player_install_event").

#include "framework/analytics/Schemas/ClosedSchema.h"

namespace ZBAnalytics::Analytics {

class PlayerInstallSchema : public ClosedSchema {
public:
    static constexpr const char* EVENT_NAME = "player_install";
    // The platform and version texts the collector files installs under; fixed, whatever the machine.
    static constexpr const char* DEVICE_PLATFORM = "android";
    static constexpr const char* DEVICE_VERSION = "0.0.1.0";

    PlayerInstallSchema();

protected:
    // For records that start with the install keys under another event name.
    explicit PlayerInstallSchema(std::string eventName);
};

} // namespace ZBAnalytics::Analytics
