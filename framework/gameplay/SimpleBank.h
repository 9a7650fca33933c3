#pragma once
// The player's single soft-currency balance (signed 64-bit), saved through the facade under
// "simple_bank_money" at every change. Loaded once when the singleton initialises; MoneyValueChanged
// carries the new balance after every change and after loading. Main thread only.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/event/Event.h"
#include "framework/core/Utils/MonoSingleton.h"

namespace ZBGameplay {

class SimpleBank : public ZBCore::Utils::MonoSingleton<SimpleBank> {
public:
    // Raised with the new balance (`longInteger`).
    static inline engine::Event<int64_t> MoneyValueChanged;

    void Init() override;

    int64_t Money() const { return m_money; }
    // Adds (or, when negative, removes) money without any check; the balance may go below zero this
    // way. `context` names the source for analytics ("none", "offline_earnings"); no context (nullopt)
    // and amounts below 1 record no transaction.
    void AddMoney(int64_t money, std::optional<std::string_view> context);
    void OverrideMoney(int64_t money);
    // Spends `cost` when the balance covers it; otherwise false and nothing changes.
    bool Purchase(int64_t cost);
    bool CanAfford(int64_t cost) const { return m_money >= cost; }

    static void SendMoneyValueChanged(int64_t newValue) { MoneyValueChanged.Raise(newValue); }

private:
    void Save() const;

    int64_t m_money = 0;
};

} // namespace ZBGameplay
