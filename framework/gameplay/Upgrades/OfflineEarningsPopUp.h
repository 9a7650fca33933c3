#pragma once
// The pop-up that pays the money earned while the player was away: it shows the amount and collects it
// into the bank when Continue is pressed. Only "collect" is offered.
//
// The back action collects as well (it never closes the pop-up without paying), and the showing flag is
// cleared whenever the pop-up's object goes, however it goes, so a later check can offer the earnings
// again. A second press of Continue pays nothing more.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/gameplay/Upgrades/VideoEarningsButtons.h"

namespace engine {
class Text;
}

namespace ZBGameplay {

class OfflineEarningsPopUp : public ZBCore::UI::PopUpBase {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/OfflineEarningsPopUp";

    static void Reflect(auto& t) {
        t.template Base<ZBCore::UI::PopUpBase>()
            .Field("m_amountUI", &OfflineEarningsPopUp::m_amountUI)
            .Field("m_earnedAmountFormat", &OfflineEarningsPopUp::m_earnedAmountFormat)
            .Field("m_symbol", &OfflineEarningsPopUp::m_symbol)
            .Method("OnContinueButtonPressed", &OfflineEarningsPopUp::OnContinueButtonPressed);
    }

    static bool IsShowing() { return s_isShowing; }

    // amount = (earnings a minute, rounded half to even) × whole minutes of `time` seconds, at most the
    // 32-bit range; the label shows the symbol and the amount in m_earnedAmountFormat.
    void Configure(int time, float earningsPerMinute);
    void OnContinueButtonPressed();
    int32_t amount() const { return m_amount; }

    void SendCoreAnalyticEvent(VideoEarningsButtons::ButtonTypePressed buttonType, int32_t amount);
    void SendOrlithEvent(VideoEarningsButtons::ButtonTypePressed buttonType, int32_t amount);

    // The base closes on the back action without paying; this pop-up collects instead.
    bool AllowHardBackButtonPress() override { return false; }

    void Awake() override;
    void OnDestroy() override;

    // Authored.
    engine::Ref<engine::Text> m_amountUI;
    std::string m_earnedAmountFormat = "#,##0";
    std::string m_symbol = "$";

private:
    void HandleBack();

    static inline bool s_isShowing = false;
    int32_t m_amount = 0;
    bool m_collected = false;
    bool m_listeningToBack = false;
};

} // namespace ZBGameplay
