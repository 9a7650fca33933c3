#pragma once
// "currency_transaction": money in or out of a balance, with the new balance and why.

#include <cstdint>
#include <string>

#include "framework/analytics/Schemas/ClosedSchema.h"

namespace ZBAnalytics::Analytics {

class CurrencyTransactionSchema : public ClosedSchema {
public:
    static constexpr const char* EVENT_NAME = "currency_transaction";
    enum class CurrencyType : int32_t { SOFT = 0, HARD = 1 };

    // "game_currency_type": "hard_currency", or "soft_currency" (+ "_" + code when a code is given).
    CurrencyTransactionSchema(CurrencyType currencyType, const std::string& currencyCode, int64_t currencyValue,
                              int64_t newBalance, const std::string& description);
};

} // namespace ZBAnalytics::Analytics
