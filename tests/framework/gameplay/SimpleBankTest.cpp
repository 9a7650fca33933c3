/*
 * Boots a small world holding one bank component and checks the balance through three views: the
 * bank itself, the saved value under its key, and the static event that announces changes. A
 * recorder subscribes to that event for as long as it lives, so the point where a test creates it
 * decides which announcements it sees. The saved bucket's dirty flag tells an operation that wrote
 * from one that was refused. A restart then shows that the balance is read back and announced
 * again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/core/Bootstrap.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/SimpleBank.h"
#include "tests/framework/core/BootFixture.h"

using ZBGameplay::SimpleBank;

namespace {

// Keeps every MoneyValueChanged while alive.
struct MoneyEvents {
    // The subscribed lambda holds this, so the object must stay where it was built until the
    // destructor unsubscribes.
    MoneyEvents() {
        id = SimpleBank::MoneyValueChanged.Subscribe([this](int64_t v) { values.push_back(v); });
    }
    ~MoneyEvents() { SimpleBank::MoneyValueChanged.Unsubscribe(id); }
    int id = 0;
    std::vector<int64_t> values;
};

} // namespace

class GameplaySimpleBank : public testing_services::BootFixture {
protected:
    void Boot() {
        WriteScene("Boot", BootScene(R"({"name": "Game", "id": 10, "active": false, "components": [
            {"type": "ZBGameplay::SimpleBank"}]})",
                                     {10}));
        StartWorld("Boot");
    }
    // Dereferences the instance unchecked, so Boot() has to run first.
    SimpleBank& bank() { return *SimpleBank::Instance(); }
    bool MoneyDirty() {
        return ZBCore::Bootstrap::Instance()
            ->saveDataManager()
            ->GetBucketForKey("simple_bank_money")
            ->NeedsSaveToDisk();
    }
};

TEST_F(GameplaySimpleBank, FirstStartIsZeroAndAnnouncedWhileInitialising) {
    // Subscribed before Boot(), because the opening balance of 0 is announced during the boot
    // itself.
    MoneyEvents events;
    Boot();
    EXPECT_EQ(bank().Money(), 0);
    EXPECT_EQ(events.values, std::vector<int64_t>{0});
}

TEST_F(GameplaySimpleBank, ChangesSaveAndAnnounceTheNewBalance) {
    enum class Op { ADD, ADD_NO_CONTEXT, OVERRIDE, PURCHASE };
    struct Case {
        const char* name;
        int64_t start;
        Op op;
        int64_t amount;
        int64_t balance;
        bool purchased; // Purchase's answer; true for the other operations
        bool changed;   // saved and announced
    };
    const Case cases[] = {
        {"add", 10, Op::ADD, 15, 25, true, true},
        {"add zero", 10, Op::ADD, 0, 10, true, true},
        {"add without context", 10, Op::ADD_NO_CONTEXT, 50, 60, true, true},
        {"add negative below zero", 10, Op::ADD, -20, -10, true, true},
        {"override", 10, Op::OVERRIDE, 500, 500, true, true},
        {"purchase all", 30, Op::PURCHASE, 30, 0, true, true},
        {"purchase part", 30, Op::PURCHASE, 12, 18, true, true},
        {"purchase one above", 30, Op::PURCHASE, 31, 30, false, false},
        {"purchase from debt", -5, Op::PURCHASE, 1, -5, false, false},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bank().OverrideMoney(c.start);
        // Setting the start balance dirties the bucket. Saving here clears that, so a dirty flag
        // seen later comes from the operation under test.
        ZBCore::Zorbel::Save();
        ASSERT_FALSE(MoneyDirty());
        // Created after the start balance is set, so that announcement is not recorded.
        MoneyEvents events;
        bool purchased = true;
        switch (c.op) {
        case Op::ADD:
            bank().AddMoney(c.amount, "none");
            break;
        case Op::ADD_NO_CONTEXT:
            bank().AddMoney(c.amount, std::nullopt);
            break;
        case Op::OVERRIDE:
            bank().OverrideMoney(c.amount);
            break;
        case Op::PURCHASE:
            purchased = bank().Purchase(c.amount);
            break;
        }
        EXPECT_EQ(purchased, c.purchased);
        EXPECT_EQ(bank().Money(), c.balance);
        // The fallback -999 matches no expected balance, so a missing key cannot pass as a saved
        // value.
        EXPECT_EQ(ZBCore::Zorbel::GetLong("simple_bank_money", -999), c.balance);
        EXPECT_EQ(MoneyDirty(), c.changed);
        EXPECT_EQ(events.values, c.changed ? std::vector<int64_t>{c.balance} : std::vector<int64_t>{});
    }
}

TEST_F(GameplaySimpleBank, CanAffordIsBalanceAtLeastCost) {
    Boot();
    bank().OverrideMoney(100);
    EXPECT_TRUE(bank().CanAfford(99));
    EXPECT_TRUE(bank().CanAfford(100));
    EXPECT_FALSE(bank().CanAfford(101));
    EXPECT_TRUE(bank().CanAfford(-1));
}

TEST_F(GameplaySimpleBank, BalanceBeyond32BitsSurvivesARestart) {
    Boot();
    // Five billion needs more than 32 bits; cut to 32 it would come back as 705032704.
    bank().AddMoney(5'000'000'000LL, "none");
    MoneyEvents events;
    Restart("Boot");
    EXPECT_EQ(bank().Money(), 5'000'000'000LL);
    EXPECT_EQ(events.values, std::vector<int64_t>{5'000'000'000LL});
}
