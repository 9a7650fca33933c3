#include "framework/gameplay/SimpleBank.h"

#include <limits>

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
} // namespace

// ANALYTICS CALL SITES below ("CurrencyTransactionSchema"): each names the record that goes to
// Umbrella::Instance().Analytics()->AddEvent once the analytics access takes typed records. The
// access has no AddEvent yet, so nothing is recorded; the values to pass are given at each site.

void SimpleBank::Init() {
    m_money = ZBCore::Zorbel::GetLong(MONEY_KEY, 0);
    SendMoneyValueChanged(m_money);
}

void SimpleBank::AddMoney(int64_t money, [[maybe_unused]] std::optional<std::string_view> context) {
    m_money = SaturatingAdd(m_money, money);
    Save();
    // ANALYTICS CALL SITE: only when money >= 1 and context is given:
    // CurrencyTransactionSchema{SOFT, no code, value money, new balance m_money, description *context}.
    SendMoneyValueChanged(m_money);
}

void SimpleBank::OverrideMoney(int64_t money) {
    m_money = money;
    // ANALYTICS CALL SITE: CurrencyTransactionSchema{SOFT, no code, value money, new balance money,
    // description "override"}.
    Save();
    SendMoneyValueChanged(m_money);
}

bool SimpleBank::Purchase(int64_t cost) {
    if (m_money < cost) {
        return false;
    }
    m_money = SaturatingAdd(m_money,
                            cost == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -cost);
    // ANALYTICS CALL SITE: CurrencyTransactionSchema{SOFT, no code, value -cost, new balance m_money,
    // description "purchase"}.
    Save();
    SendMoneyValueChanged(m_money);
    return true;
}

void SimpleBank::Save() const {
    ZBCore::Zorbel::SetLong(MONEY_KEY, m_money);
}

} // namespace ZBGameplay
