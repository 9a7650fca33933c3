/*
 * Fills a currency record from its arguments; amounts are stored as given, with no check that the
 * balance matches the adjustment.
 */
#include "framework/analytics/Schemas/CurrencyTransactionSchema.h"

#include "framework/analytics/Schemas/Params.h"

namespace ZBAnalytics::Analytics {

CurrencyTransactionSchema::CurrencyTransactionSchema(CurrencyType currencyType, const std::string& currencyCode,
                                                     int64_t currencyValue, int64_t newBalance,
                                                     const std::string& description)
    : ClosedSchema(EVENT_NAME) {
    // SOFT with code "gems" gives "soft_currency_gems", and with an empty code "soft_currency".
    // Any other type stays "hard_currency" and its code is ignored.
    std::string type = "hard_currency";
    if (currencyType == CurrencyType::SOFT) {
        type = currencyCode.empty() ? "soft_currency" : "soft_currency_" + currencyCode;
    }
    SetDictValue(Params::GAME_CURRENCY_TYPE, type);
    SetDictValue(Params::GAME_CURRENCY_ADJUSTMENT, currencyValue);
    SetDictValue(Params::GAME_CURRENCY_BALANCE, newBalance);
    SetDictValue(Params::GAME_CURRENCY_CONTEXT, description);
}

} // namespace ZBAnalytics::Analytics
