/*
 * Counts the shown balance towards the bank's. A money event sets the start, the target and a
 * zeroed clock; Update waits out the delay, then moves the figure and the bump from the same
 * progress value until the target is reached.
 */
#include "ui/WalletCounter.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "framework/gameplay/SimpleBank.h"
#include "game/MoneyText.h"

void WalletCounter::Awake() {
    ZBGameplay::SimpleBank::MoneyValueChanged.Subscribe(this, &WalletCounter::OnMoneyChanged);
    m_subscribed = true;
}

void WalletCounter::OnDestroy() {
    if (m_subscribed) {
        ZBGameplay::SimpleBank::MoneyValueChanged.Unsubscribe(this, &WalletCounter::OnMoneyChanged);
        m_subscribed = false;
    }
}

// The opening balance appears at once, without a count; with no bank it is 0.
void WalletCounter::Start() {
    const ZBGameplay::SimpleBank* bank = ZBGameplay::SimpleBank::Instance();
    m_target = bank != nullptr ? bank->Money() : 0;
    m_from = m_target;
    Show(m_target);
}

void WalletCounter::OnMoneyChanged(int64_t balance) {
    // A change while counting carries on from the figure shown.
    m_from = m_shown;
    m_target = balance;
    m_elapsed = 0.0f;
    m_counting = m_target != m_shown;
}

void WalletCounter::Update() {
    if (!m_counting) {
        return;
    }
    m_elapsed += engine::Time::unscaledDeltaTime();
    // With the default timings, 0.8 s after a change t is 0.5 and the eased share 0.875, so a
    // count from 100 to 300 shows 275. The floor of 1e-3 keeps a zero m_countSeconds from dividing
    // by zero.
    const float t = std::clamp((m_elapsed - m_delay) / std::max(m_countSeconds, 1e-3f), 0.0f, 1.0f);
    if (m_elapsed < m_delay) {
        return;
    }
    // Eased out: the last coins tick in slower.
    const double eased = 1.0 - std::pow(1.0 - static_cast<double>(t), 3.0);
    Show(m_from + static_cast<int64_t>(std::llround(static_cast<double>(m_target - m_from) * eased)));
    // Half a sine wave: the scale peaks at 1.14 when t is 0.5 and is back near 1 at the end.
    const float bump = 1.0f + BUMP_SCALE * std::sin(t * 3.14159265f);
    transform().SetLocalScale(glm::vec3(bump, bump, 1.0f));
    if (t >= 1.0f) {
        m_counting = false;
        Show(m_target);
        transform().SetLocalScale(glm::vec3(1.0f));
    }
}

void WalletCounter::Show(int64_t amount) {
    m_shown = amount;
    if (engine::Text* text = m_text.Get()) {
        text->SetText(MoneyText::Balance(amount));
    }
}
