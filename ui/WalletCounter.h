#pragma once
// The HUD's wallet: the bank's balance beside a coin. A change waits a moment (a verdict's money is
// first seen on the feedback card), then the figure counts to the new balance over COUNT_SECONDS of
// real time while the pill bumps, so the coins are seen arriving. Written with MoneyText::Balance.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class WalletCounter : public engine::Component {
public:
    static constexpr float BUMP_SCALE = 0.14f;

    static void Reflect(auto& t) {
        t.Field("m_text", &WalletCounter::m_text)
            .Field("m_delay", &WalletCounter::m_delay)
            .Field("m_countSeconds", &WalletCounter::m_countSeconds);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int64_t shown() const { return m_shown; }
    int64_t target() const { return m_target; }

    engine::Ref<engine::Text> m_text;
    float m_delay = 0.45f;       // seconds of real time before a change starts counting
    float m_countSeconds = 0.7f; // seconds of real time the count takes

private:
    void OnMoneyChanged(int64_t balance);
    void Show(int64_t amount);

    int64_t m_shown = 0;
    int64_t m_from = 0;
    int64_t m_target = 0;
    float m_elapsed = 0.0f; // since the change, real time
    bool m_counting = false;
    bool m_subscribed = false;
};
