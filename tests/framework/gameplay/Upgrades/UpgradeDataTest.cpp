/*
 * Checks the arithmetic behind an upgrade: its price and value at a given level, its level cap,
 * and the texts made from them. Two helpers build an UpgradeData with just the cost part, or just
 * the value part and cap, filled in, and the tests read it back through its getters. The level is
 * passed to each getter, so no scene, bank or manager is involved and one object can be asked
 * about several levels in any order. Bad input is expected to give a usable result, and a log
 * capture counts the errors it reports.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "tests/common/LogCapture.h"

using ZBGameplay::UpgradeCost;
using ZBGameplay::UpgradeData;
using ZBGameplay::UpgradeLevelCap;
using ZBGameplay::UpgradeValue;

namespace {

// With both flags false the curve is linear. A non-empty manual list replaces the curve whatever
// the flags say.
UpgradeData WithCost(bool exponential, bool quadratic, int64_t initial, float increase,
                     std::vector<float> manual = {}) {
    UpgradeData data;
    UpgradeCost cost;
    cost.exponential = exponential;
    cost.quadratic = quadratic;
    cost.initialValue = initial;
    cost.increaseValue = increase;
    cost.manualEntry = std::move(manual);
    data.SetUpgradeCostObject(cost);
    return data;
}

// The flags and the manual list work as they do for costs. The default cap is switched off, so a
// test that passes none gets an uncapped upgrade.
UpgradeData WithValue(bool exponential, bool quadratic, float initial, float increase, std::vector<float> manual = {},
                      UpgradeLevelCap cap = {}) {
    UpgradeData data;
    UpgradeValue value;
    value.exponential = exponential;
    value.quadratic = quadratic;
    value.initialValue = initial;
    value.increaseValue = increase;
    value.manualEntry = std::move(manual);
    data.SetUpgradeValueObject(value);
    data.SetUpgradeLevelCapObject(cap);
    return data;
}

} // namespace

// The order of choice is manual list, exponential, quadratic, linear. Linear rounds its step
// before multiplying, while the exponential and manual results are cut to whole numbers at the
// end: a manual 10.9 costs 10.
TEST(GameplayUpgradeData, CostCurves) {
    struct Case {
        const char* name;
        UpgradeData data;
        int level;
        int64_t cost;
    };
    // The saturating rows fail in different ways: 1000 × 10^30 still fits a float but not 64 bits,
    // 1e10^40 becomes infinity, and the linear row would overflow in the integer addition, since 5
    // is left and 30 is added.
    const Case cases[] = {
        // The step 2.5 rounds to 2 (halves go to even): 100 + 2 × 3.
        {"linear, step a half", WithCost(false, false, 100, 2.5f), 3, 106},
        {"linear, step 3.5 rounds up", WithCost(false, false, 100, 3.5f), 3, 112},
        {"linear at level 0", WithCost(false, false, 100, 2.5f), 0, 100},
        // 10 × 1.5² = 22.5, truncated.
        {"exponential", WithCost(true, false, 10, 1.5f), 2, 22},
        {"exponential wins over quadratic", WithCost(true, true, 10, 1.5f), 2, 22},
        // 3 × 4² + 5.
        {"quadratic", WithCost(false, true, 5, 3.0f), 4, 53},
        {"manual entry", WithCost(false, false, 0, 0.0f, {10.9f, 20.0f, 30.5f}), 0, 10},
        {"manual past the end reads the last", WithCost(false, false, 0, 0.0f, {10.0f, 20.0f, 30.5f}), 7, 30},
        {"manual replaces the curves", WithCost(true, false, 10, 1.5f, {99.0f}), 2, 99},
        // powf past the 64-bit range saturates instead of wrapping.
        {"exponential past 64 bits", WithCost(true, false, 1000, 10.0f), 30, std::numeric_limits<int64_t>::max()},
        {"exponential to infinity", WithCost(true, false, 1, 1e10f), 40, std::numeric_limits<int64_t>::max()},
        {"linear past 64 bits", WithCost(false, false, std::numeric_limits<int64_t>::max() - 5, 10.0f), 3,
         std::numeric_limits<int64_t>::max()},
        {"manual past 64 bits", WithCost(false, false, 0, 0.0f, {1e30f}), 0, std::numeric_limits<int64_t>::max()},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; without it, a failed comparison would not say which
        // case it came from.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.data.GetCost(c.level), c.cost);
    }
}

// Unlike prices, values keep their fractions and the step is not rounded: 10 + 3 × 2.5 = 17.5. The
// others are 2 × 1.5² = 4.5, 0.5 × 4² + 1 = 9, and the last manual entry for a level past the end.
// The second argument asks for the internal cap to be applied.
TEST(GameplayUpgradeData, ValueCurvesAndTheInternalCap) {
    EXPECT_FLOAT_EQ(WithValue(false, false, 10.0f, 2.5f).GetValue(3, true), 17.5f);
    EXPECT_FLOAT_EQ(WithValue(true, false, 2.0f, 1.5f).GetValue(2, true), 4.5f);
    EXPECT_FLOAT_EQ(WithValue(false, true, 1.0f, 0.5f).GetValue(4, true), 9.0f);
    EXPECT_FLOAT_EQ(WithValue(false, false, 0.0f, 0.0f, {1.0f, 2.0f, 4.0f}).GetValue(9, true), 4.0f);

    // Internal cap at 2: buying never stops, the value does; the formatted value keeps growing.
    UpgradeData internal = WithValue(false, false, 10.0f, 1.0f, {}, UpgradeLevelCap{true, true, 2});
    EXPECT_FALSE(internal.IsAtLevelCap(50));
    // Level 5 is held at 2, giving 10 + 2 × 1 = 12; without the cap it is 10 + 5 × 1 = 15.
    EXPECT_FLOAT_EQ(internal.GetValue(5, true), 12.0f);
    EXPECT_FLOAT_EQ(internal.GetValue(5, false), 15.0f);
    EXPECT_EQ(internal.GetValueFormatted(5), "15s");

    // The same cap without the internal flag works the other way round: it is reached at its own
    // level and stays reached above it, while the value runs on.
    UpgradeData hard = WithValue(false, false, 10.0f, 1.0f, {}, UpgradeLevelCap{true, false, 2});
    EXPECT_FALSE(hard.IsAtLevelCap(1));
    EXPECT_TRUE(hard.IsAtLevelCap(2));
    EXPECT_TRUE(hard.IsAtLevelCap(3));
    EXPECT_FLOAT_EQ(hard.GetValue(5, true), 15.0f); // not internal: the value is not stopped
    // A cap left at its defaults is off, however high the level.
    EXPECT_FALSE(WithValue(false, false, 0, 0).IsAtLevelCap(1000));
}

// A negative level would index before the start of the manual list. Both getters log one error and
// fall back to the first entry, which makes the two errors counted at the end.
TEST(GameplayUpgradeData, NegativeLevelsWithManualEntriesAreRefusedAndReadTheFirstEntry) {
    testing_common::LogCapture log;
    EXPECT_EQ(WithCost(false, false, 0, 0.0f, {5.0f, 6.0f}).GetCost(-1), 5);
    EXPECT_FLOAT_EQ(WithValue(false, false, 0, 0, {1.5f, 3.0f}).GetValue(-4, true), 1.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// The price is formatted with separators first and then put in place of {0}: 1250 + 4 × 250 = 2250
// becomes "2,250 coins". With no format set, a dollar sign goes in front.
TEST(GameplayUpgradeData, FormattedTexts) {
    UpgradeData data = WithCost(false, false, 1250, 250.0f);
    EXPECT_EQ(data.GetCostFormatted(0, "#,##0"), "$1,250");
    data.SetCostFormatString("{0} coins");
    EXPECT_EQ(data.GetCostFormatted(4, "#,##0"), "2,250 coins");
    data.SetBenefitFormatString("+{0} a ticket");
    data.SetUpgradeValueObject(UpgradeValue{false, false, 5.0f, 2.5f, {}});
    EXPECT_EQ(data.GetValueFormatted(1), "+7.5 a ticket");
    testing_common::LogCapture log;
    data.SetCostFormatString("${0"); // malformed: the price alone, logged
    EXPECT_EQ(data.GetCostFormatted(0, "#,##0"), "1,250");
}
