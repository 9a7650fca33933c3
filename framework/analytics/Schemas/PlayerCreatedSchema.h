#pragma once
// "player_created": the first boot's record of the device (model, OS, screen, memory, processor), after
// the install keys. The screen's diagonal in inches decides "TABLET" (over 6.75) or "MOBILE".

#include <string>
#include <vector>

#include "framework/analytics/Schemas/PlayerInstallSchema.h"

namespace ZBAnalytics::Analytics {

class PlayerCreatedSchema : public PlayerInstallSchema {
public:
    static constexpr const char* EVENT_NAME = "player_created";
    static constexpr float TABLET_DIAGONAL_INCHES = 6.75f;

    // `countryCode` is sent only when not empty; the segment ids are joined with ",".
    PlayerCreatedSchema(const std::string& countryCode, const std::vector<std::string>& segmentIDs);

    // √(width² + height²) ÷ dpi; 0 when dpi is 0.
    static float ScreenDiagonalInches(int width, int height, float dpi);
    static std::string JoinSegments(const std::vector<std::string>& segmentIDs);
};

} // namespace ZBAnalytics::Analytics
