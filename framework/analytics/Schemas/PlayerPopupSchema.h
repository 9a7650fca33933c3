#pragma once
// "player_popup" (open): a pop-up was shown; closed with how it was closed ("Close" for its close
// button). Pop-ups of one type share a join id.

#include <cstdint>
#include <string>

#include "framework/analytics/Schemas/OpenSchema.h"

namespace ZBAnalytics::Analytics {

class PlayerPopupSchema : public OpenSchema {
public:
    static constexpr const char* EVENT_NAME = "player_popup";

    PlayerPopupSchema();
    explicit PlayerPopupSchema(const std::string& popupType);
    void SetPopupType(const std::string& popupType);
    void SetCloseType(const std::string& closeType);
    // Whether a non-empty close type is set.
    bool HasSetCloseType() const;
    void SetValue(int32_t value);
    // Its pop-up type.
    std::string GetUniqueKeyForJoin() const override;
};

} // namespace ZBAnalytics::Analytics
