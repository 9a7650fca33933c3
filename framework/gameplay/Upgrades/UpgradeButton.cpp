/*
 * Keeps one shop button in step with the upgrade manager, the bank and the saved counters.
 * UpdateUI is the centre: it reads the price into m_upgradeCost, then fills the texts, the hint,
 * the interactable state and the resting animation from it. It runs from Start, on later enables,
 * on each balance change and after a purchase. OnPressed takes the money first and raises the
 * level only if that succeeded. CanAfford judges by the stored m_upgradeCost, so the price has to
 * be refreshed before its answer is used.
 */
#include "framework/gameplay/Upgrades/UpgradeButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/core/Umbrella.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Numbers/NumberFormat.h"
#include "framework/gameplay/SimpleBank.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"

namespace ZBGameplay {

using ZBCore::Zorbel;
using ZBCore::SaveData::BucketGameplaySubmodule;
using ZBCore::SaveData::SubKey;

// m_upgradeCost, m_started and m_subscribed are left out on purpose and take their defaults: a
// copied m_subscribed would claim a subscription that belongs to the other object. A new authored
// field has to be added to this list by hand, or copies will lose it.
UpgradeButton::UpgradeButton(const UpgradeButton& other)
    : engine::Component(other), m_levelString(other.m_levelString), m_level(other.m_level), m_cost(other.m_cost),
      m_name(other.m_name), m_button(other.m_button), m_type(other.m_type), m_value(other.m_value),
      m_FTUEUpgradeArrow(other.m_FTUEUpgradeArrow), m_uiBlocker(other.m_uiBlocker), m_uiAnimator(other.m_uiAnimator),
      m_onPressVFX(other.m_onPressVFX), m_costValueFormat(other.m_costValueFormat), m_costType(other.m_costType) {}

void UpgradeButton::Awake() {
    SimpleBank::MoneyValueChanged.Subscribe(this, &UpgradeButton::HandleMoneyChanged);
    m_subscribed = true;
}

void UpgradeButton::OnDestroy() {
    if (m_subscribed) {
        SimpleBank::MoneyValueChanged.Unsubscribe(this, &UpgradeButton::HandleMoneyChanged);
        m_subscribed = false;
    }
}

void UpgradeButton::Start() {
    // Set even when there is no manager yet, so that a later OnEnable can still refresh the
    // button.
    m_started = true;
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (upgrades == nullptr) {
        return;
    }
    if (engine::Text* name = m_name.Get()) {
        name->SetText(upgrades->GetName(m_type));
    }
    // A negative order leaves the button where it stands among its siblings.
    if (const int order = upgrades->GetOrder(m_type); order >= 0) {
        transform().SetSiblingIndex(order);
    }
    if (SimpleBank* bank = SimpleBank::Instance(); bank != nullptr && bank->Money() >= m_upgradeCost) {
        Zorbel::IncrementAndSetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COUNT, SubKey{m_type});
    }
    UpdateUI();
}

void UpgradeButton::OnEnable() {
    if (m_started) {
        UpdateUI();
    }
}

void UpgradeButton::HandleMoneyChanged(int64_t) {
    UpdateUI();
}

bool UpgradeButton::CanAfford() const {
    const SimpleBank* bank = SimpleBank::Instance();
    return bank != nullptr && bank->CanAfford(m_upgradeCost);
}

void UpgradeButton::UpdateUI() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (upgrades == nullptr || !upgrades->IsRegistered(m_type)) {
        return; // nothing to show until the game has registered the upgrade
    }
    // Has to come before the CanAfford calls below, which compare the balance with this stored
    // price.
    m_upgradeCost = upgrades->GetCost(m_type);
    if (engine::Text* cost = m_cost.Get()) {
        cost->SetText(upgrades->GetCostFormatted(m_type, -1, m_costValueFormat.empty() ? "#,##0" : m_costValueFormat));
    }
    if (engine::Text* value = m_value.Get()) {
        value->SetText(upgrades->GetValueFormatted(m_type));
    }
    const int level = upgrades->GetLevel(m_type);
    if (engine::Text* levelText = m_level.Get()) {
        // Levels count from 0 inside and from 1 on screen, so level 0 reads "Level 1" with the
        // default string.
        levelText->SetText(NumberFormat::Composite(m_levelString, NumberFormat::Value::Integer(int64_t{level} + 1)));
    }
    const bool atCap = upgrades->IsAtLevelCap(m_type);
    // Without an arrow the whole hint step is skipped, so this button neither reports a hint to
    // the manager nor touches the blocker.
    if (m_FTUEUpgradeArrow) {
        const int threshold = upgrades->GetAttemptsWhilstAvailableBeforeUpgradeHint(m_type);
        const int affordCount = Zorbel::GetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COUNT, 0, SubKey{m_type});
        const bool purchased = Zorbel::GetBool(BucketGameplaySubmodule::UPGRADE_PURCHASED, false, SubKey{m_type});
        // An affordable upgrade that was never bought shows the hint whatever the count. Once
        // bought, it needs the count: with a threshold of 3, counts 0 to 2 hide the hint and 3
        // shows it, while -1 turns this route off.
        SetHint(!atCap && CanAfford() && ((threshold != -1 && affordCount >= threshold) || !purchased));
    }
    if (atCap) {
        SetInteractable(false);
    } else if (m_costType == CostType::MONEY) {
        SetInteractable(CanAfford());
    }
    PlayRestingState();
}

void UpgradeButton::SetHint(bool show) {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    // Relies on UpdateUI having found a manager, as there is no null check here. The hint is
    // reported before AreAllHintsActive is asked, so that the blocker follows the new state and
    // not the previous one.
    upgrades->SetUpgradeHintActive(m_type, show);
    if (engine::GameObject* arrow = m_FTUEUpgradeArrow.Get()) {
        arrow->SetActive(show);
    }
    if (engine::GameObject* blocker = m_uiBlocker.Get(); blocker != nullptr && upgrades->GetForceUpdateOnHint(m_type)) {
        blocker->SetActive(upgrades->AreAllHintsActive());
    }
}

void UpgradeButton::SetInteractable(bool interactable) {
    if (engine::Button* button = m_button.Get()) {
        button->SetInteractable(interactable);
    }
}

void UpgradeButton::Play(const char* state) {
    if (ZBCore::UI::UIAnimator* animator = m_uiAnimator.Get()) {
        animator->PlayAnimation(state);
    }
}

void UpgradeButton::PlayRestingState() {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    // The cap is looked up again because the press animation's callback also comes here, possibly
    // after the level has changed.
    if (upgrades != nullptr && upgrades->IsRegistered(m_type) && upgrades->IsAtLevelCap(m_type)) {
        Play(ANIM_MAX);
    } else {
        Play(CanAfford() ? ANIM_DEFAULT : ANIM_DISABLED);
    }
}

void UpgradeButton::OnPressed() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    SimpleBank* bank = SimpleBank::Instance();
    if (upgrades == nullptr || bank == nullptr || !upgrades->IsRegistered(m_type)) {
        return;
    }
    // The price of the level as it is now: the level may have moved since the last refresh.
    m_upgradeCost = upgrades->GetCost(m_type);
    // The cap is tested first, so at the cap Purchase is not called and no money is taken. A
    // refused purchase only disables the button; level, counters and effects stay as they were.
    if (upgrades->IsAtLevelCap(m_type) || !bank->Purchase(m_upgradeCost)) {
        SetInteractable(false);
        return;
    }
    if (ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio()) {
        if (const ZBAudio::AudioSoundList* sounds = audio->AudioSoundList()) {
            Zorbel::PlayOneShotSFX(sounds->UpgradeButton, 1.0f, 2, 1.0f);
        }
    }
    // Starts the hint's count over, so after a purchase the affordable showings have to build up
    // to the threshold again.
    Zorbel::SetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COUNT, 0, SubKey{m_type});
    SpawnPressEffect();
    upgrades->Upgrade(m_type, false);
    Zorbel::SetInt(BucketGameplaySubmodule::UPGRADE_UNAFFORD_COUNT, 0, SubKey{m_type});
    // Written only on the first purchase; from then on the hint depends on the count alone.
    if (!Zorbel::GetBool(BucketGameplaySubmodule::UPGRADE_PURCHASED, false, SubKey{m_type})) {
        Zorbel::SetBool(BucketGameplaySubmodule::UPGRADE_PURCHASED, true, SubKey{m_type});
    }
    // Needed even though balance changes refresh the button, because the level and the saved
    // values above change after the money is taken.
    UpdateUI();
}

void UpgradeButton::SpawnPressEffect() {
    engine::GameObject* effect = m_onPressVFX.Get();
    engine::World* world = engine::World::Current();
    if (effect == nullptr || world == nullptr) {
        return;
    }
    engine::GameObject* copy = world->Instantiate(*effect, &transform(), false);
    if (copy != nullptr) {
        // Activates the copy so that it shows even if the authored effect object is kept inactive.
        copy->SetActive(true);
        world->Destroy(copy, VFX_PRESS_SPAWN_TIME);
    }
}

void UpgradeButton::PlayPressAnim() {
    ZBCore::UI::UIAnimator* animator = m_uiAnimator.Get();
    if (animator == nullptr) {
        return;
    }
    // The callback holds a Ref and not a plain pointer, since the button may be gone by the time
    // the animation ends; Get then gives null and nothing is played.
    engine::Ref<UpgradeButton> self(this);
    animator->PlayAnimation(ANIM_PRESS, [self] {
        if (UpgradeButton* button = self.Get()) {
            // A press that bought the last level ends on "Max", not on a buyable look.
            button->PlayRestingState();
        }
    });
}

bool UpgradeButton::RandomVideoRewardChance() const {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    const int chance = upgrades != nullptr ? upgrades->GetFreeUpgradeAfterUpgradingChance(m_type) : 0;
    // With a chance of 25 the rolls 0 to 24 succeed; 0 never does and 100 always does. Without a
    // manager the chance is 0.
    return engine::Random::Range(0, UpgradeManager::MAX_CHANCE_FREE_UPGRADE) < chance;
}

} // namespace ZBGameplay
