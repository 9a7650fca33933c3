// The shop button of one upgrade, built in code on the real boot scene: its labels, interactivity and
// hint follow the bank, a press buys the next level at the price of the moment, and the cap stops it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/SimpleBank.h"
#include "framework/gameplay/Upgrades/UpgradeButton.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "tests/framework/gameplay/ProgressionBoot.h"

using ZBCore::Zorbel;
using ZBCore::SaveData::BucketGameplaySubmodule;
using ZBCore::SaveData::SubKey;
using ZBGameplay::SimpleBank;
using ZBGameplay::UpgradeButton;
using ZBGameplay::UpgradeData;
using ZBGameplay::UpgradeManager;

namespace {

// Each test starts with 150 in the bank and "Siren" registered at level 0. That covers the first
// price of 100 but not the 110 that follows it.
class GameplayUpgradeButton : public progression_test::ProgressionBoot {
protected:
    void SetUp() override {
        ProgressionBoot::SetUp();
        // The arguments are the first price, the price step, the first value and the value step,
        // so level 1 costs 110 and is worth 7.5.
        m_data = progression_test::LinearUpgrade(100, 10.0f, 5.0f, 2.5f);
        // The cost object is edited as a copy and set back, which keeps the curve just built and
        // changes the hint threshold alone.
        ZBGameplay::UpgradeCost cost = m_data.GetCostObject();
        cost.attemptsWhilstAvailableBeforeUpgradeHint = 2;
        m_data.SetUpgradeCostObject(cost);
        // Capped, not internal, at level 2: a cap that stops the buying itself.
        m_data.SetUpgradeLevelCapObject(ZBGameplay::UpgradeLevelCap{true, false, 2});
        m_data.SetName("Siren Range");
        m_data.SetBenefitFormatString("+{0} m");
        // The data goes in by address and is read again later, so tests can change m_data after
        // this and the button follows. It has to outlive its use by the manager.
        UpgradeManager::Instance()->Register("Siren", &m_data, 0);
        SimpleBank::Instance()->OverrideMoney(150);
    }

    engine::Text* Label(engine::GameObject& parent, const char* name) {
        engine::GameObject* o = engine::GameObject::Create(name, &parent.transform());
        return o->AddComponent<engine::Text>();
    }
    // The button and its labels; its first refresh comes with its Start, on the next frame.
    UpgradeButton* Make() {
        engine::GameObject* root = engine::GameObject::Create("SirenButton");
        m_button = root->AddComponent<engine::Button>();
        m_cost = Label(*root, "Cost");
        m_level = Label(*root, "Level");
        m_name = Label(*root, "Name");
        m_value = Label(*root, "Value");
        m_arrow = engine::GameObject::Create("Arrow", &root->transform());
        UpgradeButton* button = root->AddComponent<UpgradeButton>();
        // Wired before the frame below runs, because Start already reads the name and writes the
        // labels.
        button->m_type = "Siren";
        button->m_button = m_button;
        button->m_cost = m_cost;
        button->m_level = m_level;
        button->m_name = m_name;
        button->m_value = m_value;
        button->m_FTUEUpgradeArrow = m_arrow;
        Frames(1);
        return button;
    }
    // The default of -1 tells a counter that was never written from one stored as 0.
    int Afford() const { return Zorbel::GetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COUNT, -1, SubKey{"Siren"}); }

    UpgradeData m_data;
    engine::Button* m_button = nullptr;
    engine::Text* m_cost = nullptr;
    engine::Text* m_level = nullptr;
    engine::Text* m_name = nullptr;
    engine::Text* m_value = nullptr;
    engine::GameObject* m_arrow = nullptr;
};

} // namespace

// The level label counts from one: stored level 0 reads "Level 1". With 150 against a price of
// 100, the first refresh counts as one affordable showing.
TEST_F(GameplayUpgradeButton, ItsFirstFrameWritesTheLabelsAndCountsAnAffordableShowing) {
    UpgradeButton* button = Make();
    EXPECT_TRUE(button->started());
    EXPECT_EQ(m_name->text(), "Siren Range");
    EXPECT_EQ(m_cost->text(), "$100");
    EXPECT_EQ(m_value->text(), "+5 m");
    EXPECT_EQ(m_level->text(), "Level 1");
    EXPECT_TRUE(m_button->interactable());
    EXPECT_EQ(Afford(), 1);
    // Affordable and never bought: the hint shows.
    EXPECT_TRUE(m_arrow->activeSelf());
}

// No frame is stepped between the changes and the checks, so the refresh has to happen inside the
// bank's own change. 99 is one short; adding 1 gives exactly 100, and an exact balance counts as
// affordable.
TEST_F(GameplayUpgradeButton, EveryBalanceChangeRefreshesInteractivityAndHint) {
    Make();
    SimpleBank::Instance()->OverrideMoney(99);
    EXPECT_FALSE(m_button->interactable());
    EXPECT_FALSE(m_arrow->activeSelf());
    SimpleBank::Instance()->AddMoney(1, "none");
    EXPECT_TRUE(m_button->interactable());
    EXPECT_TRUE(m_arrow->activeSelf());
}

// One press takes 150 − 100 = 50, raises the stored level from 0 to 1, and rewrites the labels at
// once: the price is 100 + 10 and the value 5 + 2.5.
TEST_F(GameplayUpgradeButton, APressBuysTheNextLevelAndResetsItsCounters) {
    Make()->OnPressed();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 50);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("Siren"), 1);
    EXPECT_EQ(m_level->text(), "Level 2");
    EXPECT_EQ(m_cost->text(), "$110");
    EXPECT_EQ(m_value->text(), "+7.5 m");
    // The refresh after the purchase finds 50 against 110, so it must not count an affordable
    // showing on top of the reset.
    EXPECT_EQ(Afford(), 0);
    EXPECT_EQ(Zorbel::GetInt(BucketGameplaySubmodule::UPGRADE_UNAFFORD_COUNT, -1, SubKey{"Siren"}), 0);
    EXPECT_TRUE(Zorbel::GetBool(BucketGameplaySubmodule::UPGRADE_PURCHASED, false, SubKey{"Siren"}));
    EXPECT_FALSE(m_button->interactable()); // 50 left, the next level costs 110
    EXPECT_EQ(CountSounds("CashRegister", engine::AudioEventKind::OneShot), 1);

    // Bought once, the hint waits for two affordable showings.
    SimpleBank::Instance()->OverrideMoney(500);
    EXPECT_FALSE(m_arrow->activeSelf());
    // The counter is set straight to the threshold of 2 from SetUp. Adding 1 to the bank matters
    // only for the refresh it sets off, which reads the counter again.
    Zorbel::SetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COUNT, 2, SubKey{"Siren"});
    SimpleBank::Instance()->AddMoney(1, "none");
    EXPECT_TRUE(m_arrow->activeSelf());
}

// The button keeps the price of its last refresh, here 100, yet a press must ask for the current
// one. The balance of 40 is 150 − 110; charging the kept price would leave 50. It also shows that
// the direct Upgrade call took no money.
TEST_F(GameplayUpgradeButton, ThePriceChargedFollowsALevelBoughtSinceTheLastRefresh) {
    UpgradeButton* button = Make();
    UpgradeManager::Instance()->Upgrade("Siren", true); // now level 1, priced 110, not refreshed
    EXPECT_EQ(button->upgradeCost(), 100);
    button->OnPressed();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 40);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("Siren"), 2);
}

TEST_F(GameplayUpgradeButton, AtTheCapTheButtonIsOffAndPressesChargeNothing) {
    // The saved level goes in before Register, which takes it over the default level of 0 passed
    // there.
    Zorbel::SetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, 2, SubKey{"Capped"});
    UpgradeManager::Instance()->Register("Capped", &m_data, 0);
    UpgradeButton* button = Make();
    // The button has already started as "Siren", so the new name takes effect through an explicit
    // UpdateUI. Level 2 would cost 100 + 2 × 10 = 120, which the bank's 150 covers: it is the cap
    // that switches the button off, not the price.
    button->m_type = "Capped";
    button->UpdateUI();
    EXPECT_FALSE(m_button->interactable());
    EXPECT_FALSE(m_arrow->activeSelf());
    button->OnPressed();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 150);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("Capped"), 2);
}

// The blocker needs the hint of each registered upgrade, not just the one this button sells.
TEST_F(GameplayUpgradeButton, TheBlockerShowsExactlyWhenEveryHintShows) {
    ZBGameplay::UpgradeCost forced = m_data.GetCostObject();
    forced.forceUpgradeOnHint = true;
    m_data.SetUpgradeCostObject(forced);
    // Copied after the flag is set, so both upgrades force a purchase on their hint. "Other" has
    // no button of its own, which is why its hint is switched by hand below.
    UpgradeData other = m_data;
    UpgradeManager::Instance()->Register("Other", &other, 0);
    UpgradeButton* button = Make();
    engine::GameObject* blocker = engine::GameObject::Create("Blocker");
    button->m_uiBlocker = blocker;
    // The other upgrade's hint is not showing: the blocker stays off.
    button->UpdateUI();
    EXPECT_TRUE(m_arrow->activeSelf());
    EXPECT_FALSE(blocker->activeSelf());
    UpgradeManager::Instance()->SetUpgradeHintActive("Other", true);
    button->UpdateUI();
    EXPECT_TRUE(blocker->activeSelf());
    // The balance change refreshes the button by itself, so no UpdateUI call is needed here.
    SimpleBank::Instance()->OverrideMoney(0); // this hint goes: so does the blocker
    EXPECT_FALSE(m_arrow->activeSelf());
    EXPECT_FALSE(blocker->activeSelf());
}

// Order 0 means the first place among the siblings. The button is created second, at index 1, and
// moves only when its first frame runs. No label, button or arrow is wired, so the start must also
// cope with those fields unset.
TEST_F(GameplayUpgradeButton, ItsFirstFrameMovesItToItsAuthoredPlace) {
    m_data.SetOrder(0);
    engine::GameObject* shop = engine::GameObject::Create("Shop");
    engine::GameObject::Create("LaidOutFirst", &shop->transform());
    engine::GameObject* button = engine::GameObject::Create("SirenButton", &shop->transform());
    button->AddComponent<UpgradeButton>()->m_type = "Siren";
    EXPECT_EQ(shop->transform().GetChild(1), &button->transform());
    Frames(1);
    EXPECT_EQ(shop->transform().GetChild(0), &button->transform());
}

// The chance is a percentage read from the upgrade's data at each roll: 0 must fail and 100 must
// succeed on all 50 tries, with no luck involved.
TEST_F(GameplayUpgradeButton, TheFreeLevelRollFollowsTheAuthoredChance) {
    UpgradeButton* button = Make();
    ZBGameplay::UpgradeCost cost = m_data.GetCostObject();
    for (const auto& [chance, expected] : {std::pair{0, false}, std::pair{100, true}}) {
        cost.freeUpgradeAfterUpgradingChance = chance;
        m_data.SetUpgradeCostObject(cost);
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(button->RandomVideoRewardChance(), expected);
        }
    }
    cost.freeUpgradeAfterUpgradingChance = 50;
    m_data.SetUpgradeCostObject(cost);
    int yes = 0;
    // At 50 percent, 400 rolls average 200 with a standard deviation of 10. The bounds of 120 and
    // 280 lie eight deviations out, so a fair roll practically cannot fail the test.
    for (int i = 0; i < 400; ++i) {
        yes += button->RandomVideoRewardChance() ? 1 : 0;
    }
    EXPECT_GT(yes, 120);
    EXPECT_LT(yes, 280);
}
