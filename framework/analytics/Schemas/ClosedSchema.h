#pragma once
// A record submitted as soon as it is added (currency transactions, level progress, interactions...).

#include "framework/analytics/Schemas/BaseSchema.h"

namespace ZBAnalytics::Analytics {

class ClosedSchema : public BaseSchema {
public:
    using BaseSchema::BaseSchema;
};

} // namespace ZBAnalytics::Analytics
