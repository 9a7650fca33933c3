#include "framework/gameplay/SimpleBank.h"

#include <limits>

#include "framework/analytics/Schemas/CurrencyTransactionSchema.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/Zorbel.h"

namespace ZBGameplay {

namespace {

constexpr const char* MONEY_KEY = ZBCore::SaveData::BucketGameplaySubmodule::SIMPLE_BANK_MONEY;

// A balance at the 64-bit limit stays there instead of wrapping to a debt.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

// A soft-currency transaction record: no currency code, the change and the balance after it.
void RecordTransaction(int64_t value, int64_t newBalance, const std::string& description) {
    using ZBAnalytics::Analytics::CurrencyTransactionSchema;
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->AddEvent(CurrencyTransactionSchema(CurrencyTransactionSchema::CurrencyType::SOFT, "", value,
                                                      newBalance, description));
    }
}

} // namespace

void SimpleBank::Init() {
    m_money = ZBCore::Zorbel::GetLong(MONEY_KEY, 0);
    SendMoneyValueChanged(m_money);
}

void SimpleBank::AddMoney(int64_t money, std::optional<std::string_view> context) {
    m_money = SaturatingAdd(m_money, money);
    Save();
    // Zero or negative amounts and money without a reason are not transactions worth recording.
    if (money >= 1 && context) {
        RecordTransaction(money, m_money, std::string(*context));
    }
    SendMoneyValueChanged(m_money);
}

void SimpleBank::OverrideMoney(int64_t money) {
    m_money = money;
    RecordTransaction(money, money, "override");
    Save();
    SendMoneyValueChanged(m_money);
}

bool SimpleBank::Purchase(int64_t cost) {
    if (m_money < cost) {
        return false;
    }
    m_money = SaturatingAdd(m_money,
                            cost == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -cost);
    RecordTransaction(-cost, m_money, "purchase");
    Save();
    SendMoneyValueChanged(m_money);
    return true;
}

void SimpleBank::Save() const {
    ZBCore::Zorbel::SetLong(MONEY_KEY, m_money);
}

} // namespace ZBGameplay
