#pragma once
// Shows the bank balance in a label: prefix, the shown value in plain digits, suffix, counting towards
// each new balance (see CountingLabel).

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/gameplay/Widgets/CountingLabel.h"

namespace engine {
class Text;
}

namespace ZBGameplay {

class CoinWidget : public CountingLabel {
public:
    static constexpr const char* MONEY_FORMAT = "Generic.MoneyFormat"; // kept for games that localise it

    static void Reflect(auto& t) {
        t.template Base<CountingLabel>()
            .Field("m_currentMoney", &CoinWidget::m_currentMoney)
            .Field("m_currencySuffix", &CoinWidget::m_currencySuffix)
            .Field("m_currencyPrefix", &CoinWidget::m_currencyPrefix);
    }

    CoinWidget() = default;
    // A copy keeps the authored set-up, unsubscribed.
    CoinWidget(const CoinWidget& other);

    void SetMoneyText() { WriteLabel(); }

    void Start() override;
    void OnDestroy() override;

    // Authored.
    engine::Ref<engine::Text> m_currentMoney;
    std::string m_currencySuffix;
    std::string m_currencyPrefix;

protected:
    void WriteLabel() override;

private:
    void HandleMoneyChanged(int64_t money);

    bool m_subscribed = false;
};

} // namespace ZBGameplay
