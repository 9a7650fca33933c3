// The upgrade manager on the real boot scene: levels and their saves, the offline clock and the
// offline-earnings pop-up from the real template, on a fake clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/SimpleBank.h"
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "framework/gameplay/Upgrades/UpgradeAnalytics.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/gameplay/ProgressionBoot.h"

using ZBCore::Zorbel;
using ZBCore::SaveData::BucketGameplaySubmodule;
using ZBCore::SaveData::SubKey;
using ZBGameplay::OfflineEarningsPopUp;
using ZBGameplay::SimpleBank;
using ZBGameplay::UpgradeData;
using ZBGameplay::UpgradeManager;

namespace {

using progression_test::LinearUpgrade;

// Fixture for tests that register upgrades and move the fake clock s_now by hand, so hours away
// cost no real time.
class GameplayUpgrades : public progression_test::ProgressionBoot {
protected:
    // Looked up on each call instead of being kept, so a test that calls Restart goes on with
    // whatever instance the new run has.
    UpgradeManager& upgrades() { return *UpgradeManager::Instance(); }
    SimpleBank& bank() { return *SimpleBank::Instance(); }
    // Registers "Pay" (10.4 a minute away, or `perMinute`) as the offline upgrade and configures.
    void RegisterOffline(float perMinute = 10.4f) {
        // Both steps are 0, so the pay per minute is the same at any level. The data is a fixture
        // member because the manager is given its address.
        m_pay = LinearUpgrade(100, 0.0f, perMinute, 0.0f);
        upgrades().RegisterOfflineEarnings("Pay", &m_pay, 0);
        // Registering and configuring is enough to run the first away check: with an old stamp
        // already saved, the pop-up is open when this returns.
        upgrades().Configure(false);
    }
    // Null when no pop-up is open, which the tests use as the sign that nothing was offered.
    OfflineEarningsPopUp* Shown() {
        engine::GameObject* object = PopUp("OfflineEarningsPopUp");
        return object != nullptr ? object->GetComponent<OfflineEarningsPopUp>() : nullptr;
    }
    // Needs an open pop-up; callers assert Shown() first.
    std::string Label() { return Shown()->m_amountUI->text(); }
    // Presses Continue and lets the outro finish.
    void Collect() {
        ASSERT_TRUE(Click("Bootstrap/CoreCanvas/OfflineEarningsPopUp/Panel/CollectButton"));
        Frames(30);
        // A failed assertion here ends only this helper, not the test that called it. The pop-up's
        // object must be gone once the outro is over.
        ASSERT_EQ(Shown(), nullptr);
    }

    UpgradeData m_pay;
    UpgradeData m_speed = LinearUpgrade(100, 2.5f, 1.0f, 0.5f);
};

} // namespace

// Prices use the rounded step, 2.5 to 2: level 2 costs 100 + 2 × 2 = 104 and level 3 costs 106.
TEST_F(GameplayUpgrades, LevelsLoadSaveAndAnnounceEveryLevelUp) {
    std::vector<std::string> upgraded;
    const int sub =
        UpgradeManager::UpgradeUpgraded.Subscribe([&upgraded](const std::string& n) { upgraded.push_back(n); });
    upgrades().Register("Speed", &m_speed, 2);
    EXPECT_EQ(upgrades().GetLevel("Speed"), 2); // the default level, nothing saved yet
    EXPECT_EQ(upgrades().GetCost("Speed"), 104);
    EXPECT_EQ(upgrades().GetCost("Speed", 3), 106);
    upgrades().Upgrade("Speed", false);
    EXPECT_EQ(upgrades().GetLevel("Speed"), 3);
    EXPECT_EQ(Zorbel::GetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, -1, SubKey{"Speed"}), 3);
    EXPECT_EQ(upgraded, std::vector<std::string>{"Speed"});
    EXPECT_EQ(upgrades().GetLastUpgradeType(), "Speed");
    // The remembered name is cleared only when the same upgrade is passed in; another name leaves
    // it alone.
    upgrades().LastUpgradePurchasedForVideo("Other");
    EXPECT_EQ(upgrades().GetLastUpgradeType(), "Speed");
    upgrades().LastUpgradePurchasedForVideo("Speed");
    EXPECT_EQ(upgrades().GetLastUpgradeType(), "");
    // The event is static and the callback refers to a local vector, so a subscription left behind
    // would write into a dead object in a later test.
    UpgradeManager::UpgradeUpgraded.Unsubscribe(sub);

    Restart();
    // The default of 0 must lose to the saved level 3. The upgrade is registered again because the
    // new run starts without its record.
    upgrades().Register("Speed", &m_speed, 0);
    EXPECT_EQ(upgrades().GetLevel("Speed"), 3);
    EXPECT_EQ(StoredGameplay().value("upgrade_manager_upgradeSpeed", -1), 3);
}

// Each of the six bad calls logs one error: the second registration, the four getters and the
// upgrade. The getters fall back to 0 or an empty name, and an upgrade of an unknown name adds no
// record.
TEST_F(GameplayUpgrades, UnknownNamesAndSecondRegistrationsAreLoggedAndChangeNothing) {
    upgrades().Register("Speed", &m_speed, 0);
    testing_common::LogCapture log;
    // Priced at 5, so a cost of 100 afterwards proves that the first data was kept.
    UpgradeData other = LinearUpgrade(5, 1.0f, 1.0f, 1.0f);
    upgrades().Register("Speed", &other, 4);
    EXPECT_EQ(upgrades().GetCost("Speed"), 100); // the first record stays
    EXPECT_EQ(upgrades().GetLevel("Nope"), 0);
    EXPECT_EQ(upgrades().GetCost("Nope"), 0);
    EXPECT_FLOAT_EQ(upgrades().GetValue("Nope"), 0.0f);
    EXPECT_EQ(upgrades().GetName("Nope"), "");
    upgrades().Upgrade("Nope", false);
    EXPECT_EQ(upgrades().UpgradeCount(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
    EXPECT_TRUE(log.HasContaining("no upgrade named 'Nope'"));
}

// One active hint of two is not enough, and a newly registered upgrade starts with its hint off.
TEST_F(GameplayUpgrades, AllHintsAreActiveOnlyWhenEveryRegisteredHintIs) {
    UpgradeData other = LinearUpgrade(5, 1.0f, 1.0f, 1.0f);
    upgrades().Register("Speed", &m_speed, 0);
    upgrades().Register("Grip", &other, 0);
    EXPECT_FALSE(upgrades().AreAllHintsActive());
    upgrades().SetUpgradeHintActive("Speed", true);
    EXPECT_FALSE(upgrades().AreAllHintsActive());
    upgrades().SetUpgradeHintActive("Grip", true);
    EXPECT_TRUE(upgrades().AreAllHintsActive());
}

TEST(GameplayUpgradeAnalytics, TheUpgradeIdIsTheNameInLowerCaseWithUnderscoresForDots) {
    EXPECT_EQ(ZBGameplay::UpgradeAnalytics::UpgradeId("Speed.Boost.V2"), "speed_boost_v2");
    EXPECT_EQ(ZBGameplay::UpgradeAnalytics::UpgradeId("PatrolPay"), "patrolpay");
    EXPECT_EQ(ZBGameplay::UpgradeAnalytics::UpgradeId(""), "");
    using Button = ZBGameplay::VideoEarningsButtons::ButtonTypePressed;
    EXPECT_STREQ(ZBGameplay::UpgradeAnalytics::Choice(Button::COLLECT), "collect");
    EXPECT_STREQ(ZBGameplay::UpgradeAnalytics::Choice(Button::DOUBLE), "double");
    EXPECT_STREQ(ZBGameplay::UpgradeAnalytics::Choice(Button::TRIPLE), "triple");
    // A value outside the named choices gives an empty text, not a null pointer.
    EXPECT_STREQ(ZBGameplay::UpgradeAnalytics::Choice(static_cast<Button>(9)), "");
}

// Pay is the rounded rate times the whole minutes away, offered only above 60 seconds and counted
// for at most 120 minutes. Three hours are therefore 120 × 10 = 1,200 and not 1,800.
TEST_F(GameplayUpgrades, AwayTimeDecidesTheOfflinePopUpAndItsAmount) {
    struct Case {
        int64_t away;
        bool shown;
        const char* label;
        int32_t amount;
    };
    const Case cases[] = {
        {59, false, "", 0},
        {60, false, "", 0},
        {61, true, "$10", 10},            // one whole minute at 10.4 rounded to 10
        {3 * 3600, true, "$1,200", 1200}, // paid as 120 minutes
        {-500, false, "", 0},             // a clock set back pays nothing
    };
    RegisterOffline();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        // Stamps the present before the clock moves, so each row measures its own time away and
        // not that of the rows before it.
        upgrades().ResetOfflineTime();
        s_now += c.away;
        // Read in each round because the bank keeps what earlier rows paid.
        const int64_t before = bank().Money();
        upgrades().CheckOfflineEarnings();
        ASSERT_EQ(Shown() != nullptr, c.shown);
        EXPECT_EQ(OfflineEarningsPopUp::IsShowing(), c.shown);
        if (!c.shown) {
            continue;
        }
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(Shown()->amount(), c.amount);
        Frames(30); // the intro
        Collect();
        EXPECT_EQ(bank().Money(), before + c.amount);
        // Collecting moves the stamp to the present, so the same time away cannot be paid twice.
        EXPECT_EQ(Zorbel::GetLong(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, 0), s_now);
        EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    }
}

// A missing stamp must not be read as 0, or the time away would be the whole value of the clock.
// The pause then writes a first stamp, and resuming in the same second leaves nothing to pay.
TEST_F(GameplayUpgrades, AFirstRunWithoutAStampNeverShowsOfflineEarnings) {
    s_now += 100'000;
    RegisterOffline();
    EXPECT_EQ(Shown(), nullptr);
    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(GameplayUpgrades, TheStampIsOnDiskAfterPauseAndQuitAndTakes64Bits) {
    // Past 2038: a 32-bit stamp would wrap.
    s_now = 4'102'444'800; // 2100-01-01
    RegisterOffline();
    world().SendApplicationPause(true);
    // Read from the stored preferences themselves, not the store's memory.
    EXPECT_EQ(StoredGameplay().value("while_away_time_stamp", ""), "4102444800");
    world().SendApplicationPause(false);
    EXPECT_EQ(Shown(), nullptr);

    // Moves the clock on so that the stamp written on quitting can be told from the one written by
    // the pause.
    s_now += 30;
    Restart(); // quit notification, then a new run
    EXPECT_EQ(StoredGameplay().value("while_away_time_stamp", ""), "4102444830");
    s_now += 3600;
    RegisterOffline();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Label(), "$600"); // 60 minutes at 10
}

// The pause stamps the clock and the resume compares with it; 150 seconds hold two whole minutes,
// and the half minute left over is dropped.
TEST_F(GameplayUpgrades, ResumingAfterTwoMinutesInTheBackgroundOpensThePopUp) {
    RegisterOffline(3.5f);
    world().SendApplicationPause(true);
    s_now += 150;
    world().SendApplicationPause(false);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Label(), "$8"); // 3.5 rounds to 4 (halves to even), two whole minutes
    // A second check while it is open shows nothing more.
    upgrades().CheckOfflineEarnings();
    // Opening a second pop-up would offer the same minutes twice.
    EXPECT_EQ(ZBCore::UI::PopUpBase::NumPopupsActive(), 1);
}

// The stamp is the sole record of earnings not yet collected. If the pause or the quit moved it,
// the next run would see at most 10 seconds away and offer nothing.
TEST_F(GameplayUpgrades, UncollectedEarningsSurviveLeavingAndARestart) {
    RegisterOffline();
    upgrades().ResetOfflineTime();
    s_now += 3 * 3600;
    upgrades().CheckOfflineEarnings();
    ASSERT_NE(Shown(), nullptr);
    // The player leaves with the pop-up open: the stamp must not move.
    world().SendApplicationPause(true);
    EXPECT_EQ(StoredGameplay().value("while_away_time_stamp", ""), std::to_string(START_TIME));
    s_now += 10;
    Restart();
    RegisterOffline();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Label(), "$1,200");
}

// The showing flag is shared by the whole class, so it must be cleared when the object is
// destroyed; left set, it could block later offers. Ten minutes at 10 are offered both times
// because the stamp has not moved.
TEST_F(GameplayUpgrades, ThePopUpsFlagClearsWhenItsObjectGoesWithoutCollecting) {
    RegisterOffline();
    upgrades().ResetOfflineTime();
    s_now += 600;
    upgrades().CheckOfflineEarnings();
    ASSERT_NE(Shown(), nullptr);
    world().Destroy(PopUp("OfflineEarningsPopUp"));
    // Gives the destruction a frame to take effect before the flag and the pop-up count are read.
    Frames(1);
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    EXPECT_EQ(ZBCore::UI::PopUpBase::NumPopupsActive(), 0);
    // Not collected, so offered again.
    upgrades().CheckOfflineEarnings();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Label(), "$100");
}

// Five minutes pay 50 and two more pay 20. In each round the second press arrives while the first
// is still being handled, and it must add nothing.
TEST_F(GameplayUpgrades, TheBackActionCollectsOnceAndContinueTwicePaysOnce) {
    RegisterOffline();
    upgrades().ResetOfflineTime();
    s_now += 300;
    upgrades().CheckOfflineEarnings();
    ASSERT_NE(Shown(), nullptr);
    const int64_t before = bank().Money();
    Frames(30);
    Back();
    Back(); // while the outro plays
    Frames(30);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(bank().Money(), before + 50);

    upgrades().ResetOfflineTime();
    s_now += 120;
    upgrades().CheckOfflineEarnings();
    ASSERT_NE(Shown(), nullptr);
    // Called directly, twice with no frame between, so the guard has to be set within the first
    // call and cannot wait for the outro.
    Shown()->OnContinueButtonPressed();
    Shown()->OnContinueButtonPressed();
    EXPECT_EQ(bank().Money(), before + 50 + 20);
}

TEST_F(GameplayUpgrades, AStampSavedAs32BitsByAnOlderBuildIsStillRead) {
    // ResetOfflineTime is left out on purpose: it would replace this 32-bit stamp with a new one.
    // Three minutes at 10 give the 30.
    Zorbel::SetInt(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, static_cast<int32_t>(START_TIME));
    s_now += 180;
    RegisterOffline();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Label(), "$30");
}

// 120 minutes at 1e9 come to 1.2e11, far past the 32-bit amount. It must stop at the largest value
// instead of wrapping to a small or negative one, and the label shows the same figure.
TEST_F(GameplayUpgrades, AnOfflineAmountPast32BitsSaturates) {
    RegisterOffline(1e9f);
    upgrades().ResetOfflineTime();
    s_now += 7200;
    upgrades().CheckOfflineEarnings();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->amount(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Label(), "$2,147,483,647");
}
