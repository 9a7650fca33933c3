/*
 * Links the bank's money event to a counting label. Start shows the current balance at once, each
 * later change becomes a new target, and the base class calls WriteLabel whenever the shown value
 * may have moved.
 */
#include "framework/gameplay/Widgets/CoinWidget.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "framework/gameplay/SimpleBank.h"

namespace ZBGameplay {

CoinWidget::CoinWidget(const CoinWidget& other)
    : CountingLabel(other), m_currentMoney(other.m_currentMoney), m_currencySuffix(other.m_currencySuffix),
      m_currencyPrefix(other.m_currencyPrefix) {}

void CoinWidget::Start() {
    SimpleBank::MoneyValueChanged.Subscribe(this, &CoinWidget::HandleMoneyChanged);
    m_subscribed = true;
    const SimpleBank* bank = SimpleBank::Instance();
    // Without a bank the label starts from 0 and waits for the first event.
    StartCounting(bank != nullptr ? bank->Money() : 0);
    if (m_valueInterpSpeed < 1) {
        m_valueInterpSpeed = 1;
    }
}

void CoinWidget::OnDestroy() {
    if (m_subscribed) {
        SimpleBank::MoneyValueChanged.Unsubscribe(this, &CoinWidget::HandleMoneyChanged);
        m_subscribed = false;
    }
}

void CoinWidget::HandleMoneyChanged(int64_t money) {
    SetValue(money, true);
}

void CoinWidget::WriteLabel() {
    // followValue() is the number on its way to the balance, not the balance itself.
    if (engine::Text* label = m_currentMoney.Get()) {
        label->SetText(m_currencyPrefix + fmt::format("{}", followValue()) + m_currencySuffix);
    }
}

} // namespace ZBGameplay
