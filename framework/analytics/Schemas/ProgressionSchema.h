#pragma once
// "progression": something the player levelled (an upgrade), how ("reward" or "free") and to what.

#include <cstdint>
#include <string>

#include "framework/analytics/Schemas/ClosedSchema.h"

namespace ZBAnalytics::Analytics {

class ProgressionSchema : public ClosedSchema {
public:
    static constexpr const char* EVENT_NAME = "progression";

    explicit ProgressionSchema(const std::string& itemName);
    void SetDescription(const std::string& desc);
    void SetValue(int32_t value);
};

} // namespace ZBAnalytics::Analytics
