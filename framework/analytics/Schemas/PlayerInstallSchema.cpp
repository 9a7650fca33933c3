/*
 * Puts the fixed platform and version into a closed record. The public constructor delegates to
 * the protected one, so a subclass with another event name gets the same two entries.
 */
#include "framework/analytics/Schemas/PlayerInstallSchema.h"

#include "framework/analytics/Schemas/Params.h"

namespace ZBAnalytics::Analytics {

PlayerInstallSchema::PlayerInstallSchema() : PlayerInstallSchema(EVENT_NAME) {}

PlayerInstallSchema::PlayerInstallSchema(std::string eventName) : ClosedSchema(std::move(eventName)) {
    SetDictValue(Params::GAME_DEVICE_PLATFORM, DEVICE_PLATFORM);
    SetDictValue(Params::GAME_DEVICE_VERSION, DEVICE_VERSION);
}

} // namespace ZBAnalytics::Analytics
