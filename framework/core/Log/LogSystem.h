#pragma once
// The framework's systems, as the core log's per-system switches and the debugger settings name them.
// The numbers are part of saved settings and testers' habits: never renumber, only append before
// MAX_SYSTEMS.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ZBCore {

enum class LogSystem : int32_t {
    SERVER = 0,
    OS_MESSAGES = 1,
    HTTP_REQUEST = 2,
    HTTP_RESPONSE = 3,
    SERVER_OBJECT = 4,
    SERVER_CACHE = 5,
    ANALYTICS = 6,
    UA_ANALYTICS = 7,
    AUDIO = 8,
    SCREEN_MANAGER = 9,
    POPUP_MANAGER = 10,
    DRAG_AND_DROP = 11,
    QUEST = 12,
    UIIMAGE_PICKER = 13,
    CAMERA_FEED = 14,
    CORE = 15,
    WEB_IMAGE = 16,
    FACEBOOK_HELPER = 17,
    MARKET = 18,
    ADS = 19,
    GDPR = 20,
    TEXT_MANAGER = 21,
    UPGRADES_SERVER = 22,
    APPS_FLYER = 23,
    DEBUG_UTILS = 24,
    MENU_MEDIATOR = 25,
    NOTIFICATIONS = 26,
    SAVE_DATA = 27,
    EVERYPLAY = 28,
    CROSS_PROMOTION = 29,
    GAME_SETTINGS = 30,
    MUTATION_HISTORY = 31,
    SPECIAL_OFFER = 32,
    XPSYSTEM = 33,
    ECONOMY = 34,
    THEME_MANAGER = 35,
    NETWORK_MANAGER = 36,
    SUBSCRIPTIONS = 37,
    PLAYER = 38,
    HAPTICS = 39,
    FORCE_AB_TEST = 40,
    CLIENT_AB = 41,
    ENGINE_TUNING = 42,
    ATTRIBUTION = 43,
    RATING = 44,
    ANALYTICS_V2 = 45,
    MAX_SYSTEMS = 46,
};

// "AUDIO" for LogSystem::AUDIO; "MAX_SYSTEMS" for the count; "" for a number outside the list.
const char* LogSystemName(LogSystem system);
// The system of an exact, case-sensitive name (0..45 only: "MAX_SYSTEMS" is no system); none otherwise.
std::optional<LogSystem> ParseLogSystem(std::string_view name);

} // namespace ZBCore
