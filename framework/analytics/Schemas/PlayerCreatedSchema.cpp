/*
 * Builds the record of a newly created player's device by adding entries to those the install
 * constructor has set. The screen is read once, and that reading feeds the height, width, dpi,
 * diagonal and device type, so these agree with each other. The two static helpers work only on
 * their arguments.
 */
#include "framework/analytics/Schemas/PlayerCreatedSchema.h"

#include <cmath>

#include "engine/platform/DeviceInfo.h"
#include "framework/analytics/Schemas/Params.h"

namespace ZBAnalytics::Analytics {

// EVENT_NAME here is this class's own constant, which hides the base's, so the protected base
// constructor files the install keys under this event's name.
PlayerCreatedSchema::PlayerCreatedSchema(const std::string& countryCode, const std::vector<std::string>& segmentIDs)
    : PlayerInstallSchema(EVENT_NAME) {
    using engine::DeviceInfo;
    const engine::ScreenInfo screen = DeviceInfo::screen();
    SetDictValue(Params::GAME_DEVICE_MODEL, DeviceInfo::deviceModel());
    SetDictValue(Params::GAME_DEVICE_OS, DeviceInfo::operatingSystem());
    SetDictValue(Params::GAME_DEVICE_SCREEN_DPI, screen.dpi);
    SetDictValue(Params::GAME_DEVICE_SCREEN_HEIGHT, static_cast<int32_t>(screen.height));
    SetDictValue(Params::GAME_DEVICE_SCREEN_WIDTH, static_cast<int32_t>(screen.width));
    SetDictValue(Params::GAME_DEVICE_SYSTEM_MEMORY, static_cast<int32_t>(DeviceInfo::systemMemorySize()));
    SetDictValue(Params::GAME_DEVICE_PROCESSOR_TYPE, DeviceInfo::processorType());
    if (!countryCode.empty()) {
        SetDictValue(Params::GAME_DEVICE_COUNTRY, countryCode);
    }
    // Unlike the country, this entry is set even when there are no segments; its text is then
    // empty.
    SetDictValue(Params::GAME_SEGMENT_ID, JoinSegments(segmentIDs));
    const float diagonal = ScreenDiagonalInches(screen.width, screen.height, screen.dpi);
    SetDictValue(Params::GAME_DEVICE_SCREEN_SIZE, diagonal);
    // The comparison is strict, so exactly 6.75 inches is "MOBILE", as is the 0 that stands for an
    // unknown dpi.
    SetDictValue(Params::GAME_DEVICE_TYPE, std::string(diagonal > TABLET_DIAGONAL_INCHES ? "TABLET" : "MOBILE"));
}

// For example, 720 × 960 pixels at 200 dpi gives a 1200-pixel diagonal, so 6 inches.
float PlayerCreatedSchema::ScreenDiagonalInches(int width, int height, float dpi) {
    if (dpi == 0.0f) {
        return 0.0f;
    }
    // Converting before multiplying keeps the squares out of int arithmetic, where large sizes
    // could overflow.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return std::sqrt(w * w + h * h) / dpi;
}

std::string PlayerCreatedSchema::JoinSegments(const std::vector<std::string>& segmentIDs) {
    std::string joined;
    for (const std::string& id : segmentIDs) {
        joined += id;
        joined += ',';
    }
    // Drops the last comma: "a" and "b" build "a,b," and leave "a,b". The check matters because
    // pop_back on an empty string is undefined.
    if (!joined.empty()) {
        joined.pop_back();
    }
    return joined;
}

} // namespace ZBAnalytics::Analytics
