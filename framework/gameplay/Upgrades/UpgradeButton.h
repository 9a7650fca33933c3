#pragma once
// The shop button of one upgrade: shows its name, level, value and price, is interactive exactly when
// the bank covers the price (never at the level cap), shows a hint arrow, and buys the next level when
// pressed. Any change of the balance refreshes it.
//
// Animation states played through its UIAnimator: "Default" (affordable), "Disabled" (not affordable),
// "Max" (at the cap) and "Press" (from the press trigger); "VideoReward" is declared for a game that
// offers a free level for an advert.
//
// A press charges the price of the level at the moment of the press (the price shown may be stale if
// the level changed elsewhere since the last refresh).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace ZBCore::UI {
class UIAnimator;
}

namespace ZBGameplay {

class UpgradeButton : public engine::Component {
public:
    enum class CostType : int32_t { MONEY = 0 };

    static constexpr const char* ANIM_DEFAULT = "Default";
    static constexpr const char* ANIM_VIDEOREWARD = "VideoReward";
    static constexpr const char* ANIM_DISABLED = "Disabled";
    static constexpr const char* ANIM_MAX = "Max";
    static constexpr const char* ANIM_PRESS = "Press";
    static constexpr float VFX_PRESS_SPAWN_TIME = 1.0f;

    static void Reflect(auto& t) {
        t.Field("m_levelString", &UpgradeButton::m_levelString)
            .Field("m_level", &UpgradeButton::m_level)
            .Field("m_cost", &UpgradeButton::m_cost)
            .Field("m_name", &UpgradeButton::m_name)
            .Field("m_button", &UpgradeButton::m_button)
            .Field("m_type", &UpgradeButton::m_type)
            .Field("m_value", &UpgradeButton::m_value)
            .Field("m_FTUEUpgradeArrow", &UpgradeButton::m_FTUEUpgradeArrow)
            .Field("m_uiBlocker", &UpgradeButton::m_uiBlocker)
            .Field("m_uiAnimator", &UpgradeButton::m_uiAnimator)
            .Field("m_onPressVFX", &UpgradeButton::m_onPressVFX)
            .Field("m_costValueFormat", &UpgradeButton::m_costValueFormat)
            .Field("m_costType", &UpgradeButton::m_costType)
            .Method("OnPressed", &UpgradeButton::OnPressed)
            .Method("PlayPressAnim", &UpgradeButton::PlayPressAnim);
    }

    UpgradeButton() = default;
    // A copy keeps the authored set-up and starts unstarted and unsubscribed.
    UpgradeButton(const UpgradeButton& other);

    void OnPressed();
    void PlayPressAnim();
    void UpdateUI();
    // A uniform roll in [0, 100) below the upgrade's free-upgrade chance.
    bool RandomVideoRewardChance() const;

    int64_t upgradeCost() const { return m_upgradeCost; }
    bool started() const { return m_started; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Authored.
    std::string m_levelString = "Level {0}";
    engine::Ref<engine::Text> m_level; // optional
    engine::Ref<engine::Text> m_cost;
    engine::Ref<engine::Text> m_name; // optional
    engine::Ref<engine::Button> m_button;
    std::string m_type;                                 // the upgrade's registered name
    engine::Ref<engine::Text> m_value;                  // optional
    engine::Ref<engine::GameObject> m_FTUEUpgradeArrow; // optional
    engine::Ref<engine::GameObject> m_uiBlocker;        // optional
    engine::Ref<ZBCore::UI::UIAnimator> m_uiAnimator;   // optional
    engine::Ref<engine::GameObject> m_onPressVFX;       // optional; copied under the button on each purchase
    std::string m_costValueFormat;                      // numeric format of the price; empty: "#,##0"
    CostType m_costType = CostType::MONEY;

private:
    void HandleMoneyChanged(int64_t money);
    void SetHint(bool show);
    void SetInteractable(bool interactable);
    void Play(const char* state);
    // "Max" at the cap, else "Default" or "Disabled" by what the bank covers.
    void PlayRestingState();
    bool CanAfford() const;
    void SpawnPressEffect();

    int64_t m_upgradeCost = 0; // the price last computed
    bool m_started = false;
    bool m_subscribed = false;
};

} // namespace ZBGameplay
