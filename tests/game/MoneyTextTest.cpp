/*
 * Fixes the text form of money amounts. Change and Balance produce display text with grouped
 * thousands and a special minus sign, while ParseDetailAmount reads a different form, with a plain
 * hyphen after the dollar. Their output is therefore not meant to be parsed back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "game/MoneyText.h"

namespace {

// Three bytes, none of them the ASCII hyphen.
const std::string MINUS = "\xE2\x88\x92";

} // namespace

TEST(GameMoneyText, ChangesCarryTheirSignInFrontOfTheDollar) {
    struct Case {
        int64_t amount;
        std::string text;
    };
    // The lowest int64 is the edge case: its magnitude is one more than the type can hold, so
    // plain negation would overflow.
    const Case cases[] = {
        {25, "+$25"},
        {-10, MINUS + "$10"},
        {0, "$0"},
        {1, "+$1"},
        {-1, MINUS + "$1"},
        {1250, "+$1,250"},
        {-1234567, MINUS + "$1,234,567"},
        {std::numeric_limits<int64_t>::max(), "+$9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), MINUS + "$9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyText::Change(c.amount), c.text) << c.amount;
    }
    // Never the hyphen form the player saw before ("$-10").
    EXPECT_EQ(MoneyText::Change(-10).find('-'), std::string::npos);
}

TEST(GameMoneyText, BalancesShowASignOnlyBelowZero) {
    EXPECT_EQ(MoneyText::Balance(125), "$125");
    EXPECT_EQ(MoneyText::Balance(0), "$0");
    EXPECT_EQ(MoneyText::Balance(-5), MINUS + "$5");
    EXPECT_EQ(MoneyText::Balance(10000), "$10,000");
}

TEST(GameMoneyText, SummaryLineAmountsAreReadBackAsTheSessionWritesThem) {
    EXPECT_EQ(MoneyText::ParseDetailAmount("$25"), std::optional<int64_t>(25));
    EXPECT_EQ(MoneyText::ParseDetailAmount("$-10"), std::optional<int64_t>(-10));
    EXPECT_EQ(MoneyText::ParseDetailAmount("$0"), std::optional<int64_t>(0));
    // The dollar must come first and the rest be a whole number; trailing characters reject the
    // entire text.
    for (const char* bad : {"", "$", "25", "$2x", "$ 5", "€5", "$1.5"}) {
        EXPECT_EQ(MoneyText::ParseDetailAmount(bad), std::nullopt) << bad;
    }
}
