/*
 * Converts between LogSystem values and their names through one table indexed by the value.
 * LogSystemName reads a slot and ParseLogSystem searches for one.
 */
#include "framework/core/Log/LogSystem.h"

#include <array>

namespace ZBCore {
namespace {

// The order has to match the enumeration, because the position is the value: "SERVER" is 0 and
// "AUDIO" is 8. The names are also the saved form of the log settings, so renaming one makes
// settings stored under the old name unknown.
constexpr std::array<const char*, static_cast<size_t>(LogSystem::MAX_SYSTEMS)> NAMES = {
    "SERVER",        "OS_MESSAGES",      "HTTP_REQUEST",    "HTTP_RESPONSE",  "SERVER_OBJECT",
    "SERVER_CACHE",  "ANALYTICS",        "UA_ANALYTICS",    "AUDIO",          "SCREEN_MANAGER",
    "POPUP_MANAGER", "DRAG_AND_DROP",    "QUEST",           "UIIMAGE_PICKER", "CAMERA_FEED",
    "CORE",          "WEB_IMAGE",        "FACEBOOK_HELPER", "MARKET",         "ADS",
    "GDPR",          "TEXT_MANAGER",     "UPGRADES_SERVER", "APPS_FLYER",     "DEBUG_UTILS",
    "MENU_MEDIATOR", "NOTIFICATIONS",    "SAVE_DATA",       "EVERYPLAY",      "CROSS_PROMOTION",
    "GAME_SETTINGS", "MUTATION_HISTORY", "SPECIAL_OFFER",   "XPSYSTEM",       "ECONOMY",
    "THEME_MANAGER", "NETWORK_MANAGER",  "SUBSCRIPTIONS",   "PLAYER",         "HAPTICS",
    "FORCE_AB_TEST", "CLIENT_AB",        "ENGINE_TUNING",   "ATTRIBUTION",    "RATING",
    "ANALYTICS_V2",
};

} // namespace

const char* LogSystemName(LogSystem system) {
    const auto index = static_cast<int32_t>(system);
    if (system == LogSystem::MAX_SYSTEMS) {
        return "MAX_SYSTEMS";
    }
    // A value outside the table gives an empty string, not null, so Debugger::Prefix can build a
    // std::string from it.
    return index >= 0 && index < static_cast<int32_t>(NAMES.size()) ? NAMES[static_cast<size_t>(index)] : "";
}

std::optional<LogSystem> ParseLogSystem(std::string_view name) {
    // The match is exact and case-sensitive: "audio" finds nothing, and neither does
    // "MAX_SYSTEMS", which has no slot in the table.
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (name == NAMES[i]) {
            return static_cast<LogSystem>(i);
        }
    }
    return std::nullopt;
}

} // namespace ZBCore
