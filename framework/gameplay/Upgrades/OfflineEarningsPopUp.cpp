/*
 * Works out the payout in Configure and pays it in OnContinueButtonPressed, which both the
 * Continue button and the back action reach. Awake starts listening for the back action and
 * OnDestroy stops it. Configure has to run before the player collects, since the payment is
 * whatever m_amount holds, and that starts at 0.
 */
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "framework/core/CoreEvents.h"
#include "framework/gameplay/Numbers/NumberFormat.h"
#include "framework/gameplay/Numbers/Saturating.h"
#include "framework/gameplay/SimpleBank.h"
#include "framework/gameplay/Upgrades/UpgradeAnalytics.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"

namespace ZBGameplay {

void OfflineEarningsPopUp::Awake() {
    s_isShowing = true;
    ZBCore::CoreEvents::SystemBackPressed.Subscribe(this, &OfflineEarningsPopUp::HandleBack);
    m_listeningToBack = true;
}

void OfflineEarningsPopUp::Configure(int time, float earningsPerMinute) {
    // The rate is rounded before it is multiplied: 10.5 a minute for 150 seconds pays 10 × 2 = 20,
    // as the half rounds to even and the last 30 seconds are dropped.
    const int64_t perMinute = Saturating::RoundHalfEvenToInt64(earningsPerMinute);
    const int64_t minutes = time / 60;
    m_amount = Saturating::ClampToInt32(Saturating::Multiply(perMinute, minutes));
    const std::string text =
        m_symbol + NumberFormat::Number(NumberFormat::Value::Integer(m_amount), m_earnedAmountFormat);
    if (engine::Text* label = m_amountUI.Get()) {
        label->SetText(text);
    }
    engine::Log::Message(fmt::format("Offline earnings pop-up: {} for {} minutes", text, minutes));
    s_isShowing = true;
}

void OfflineEarningsPopUp::OnContinueButtonPressed() {
    if (m_collected) {
        return;
    }
    // Set before the payment, so a call that arrives while the manager or the bank is still
    // working returns at the check above.
    m_collected = true;
    if (UpgradeManager* upgrades = UpgradeManager::Instance()) {
        upgrades->ResetOfflineTime();
    }
    if (SimpleBank* bank = SimpleBank::Instance()) {
        bank->AddMoney(m_amount, "offline_earnings");
    }
    engine::Log::Message(fmt::format("Offline earnings collected: {}", m_amount));
    Close();
    s_isShowing = false;
    SendCoreAnalyticEvent(VideoEarningsButtons::ButtonTypePressed::COLLECT, m_amount);
    SendOrlithEvent(VideoEarningsButtons::ButtonTypePressed::COLLECT, m_amount);
}

void OfflineEarningsPopUp::SendCoreAnalyticEvent(VideoEarningsButtons::ButtonTypePressed buttonType, int32_t amount) {
    UpgradeAnalytics::SendOfflineEarningsCollected(buttonType, amount);
}

void OfflineEarningsPopUp::SendOrlithEvent(VideoEarningsButtons::ButtonTypePressed buttonType, int32_t amount) {
    UpgradeAnalytics::AddOfflineEarningsInteraction(buttonType, amount);
}

void OfflineEarningsPopUp::HandleBack() {
    // Only the pop-up on top takes the back action, as the base's rule has it.
    if (PopUpBase::NumPopupsActive() == 1 && !isClosing()) {
        // Takes the same path as the button, so m_collected also covers a back action followed by
        // a press.
        OnContinueButtonPressed();
    }
}

void OfflineEarningsPopUp::OnDestroy() {
    // The subscription was made with this object's address, so it has to end before the object
    // does.
    if (m_listeningToBack) {
        ZBCore::CoreEvents::SystemBackPressed.Unsubscribe(this, &OfflineEarningsPopUp::HandleBack);
        m_listeningToBack = false;
    }
    s_isShowing = false;
    PopUpBase::OnDestroy();
}

} // namespace ZBGameplay
