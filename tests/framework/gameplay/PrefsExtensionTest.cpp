/*
 * Checks 64-bit integers and booleans stored through PrefsExtension. Longs are kept as decimal
 * text and booleans as the integers 1 and 0; direct Prefs calls prepare or inspect the stored
 * form.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/prefs/Prefs.h"
#include "framework/gameplay/PrefsExtension.h"

using ZBGameplay::PrefsExtension;

class GameplayPrefsExtension : public ::testing::Test {
protected:
    // The store is shared, so it is emptied before and after each test.
    void SetUp() override { engine::Prefs::DeleteAll(); }
    void TearDown() override { engine::Prefs::DeleteAll(); }
};

TEST_F(GameplayPrefsExtension, GetLongReadsDecimalTextAndAnythingElseAsZero) {
    struct Case {
        std::optional<const char*> stored; // nullopt: key absent
        int64_t expected;
    };
    // The default of 5 is used only for an absent or empty entry; unreadable text gives 0.
    // Surrounding spaces and a single sign are accepted. One past the largest value gives 0 and is
    // not clamped.
    const Case cases[] = {
        {std::nullopt, 5},
        {"", 5},
        {"abc", 0},
        {"12abc", 0},
        {"42", 42},
        {" 7 ", 7},
        {"+3", 3},
        {"-3", -3},
        {"+-3", 0},
        {"1.5", 0},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", 0},
    };
    for (const Case& c : cases) {
        engine::Prefs::DeleteKey("k");
        if (c.stored) {
            engine::Prefs::SetString("k", *c.stored);
        }
        EXPECT_EQ(PrefsExtension::GetLong("k", 5), c.expected) << (c.stored ? *c.stored : "<absent>");
    }
}

TEST_F(GameplayPrefsExtension, SetLongStoresDecimalText) {
    // Too large for 32 bits, so a narrowed value would show.
    PrefsExtension::SetLong("k", -5'000'000'000LL);
    EXPECT_EQ(engine::Prefs::GetString("k"), "-5000000000");
    EXPECT_EQ(PrefsExtension::GetLong("k", 0), -5'000'000'000LL);
}

TEST_F(GameplayPrefsExtension, BoolsAreOneOrZero) {
    EXPECT_TRUE(PrefsExtension::GetBool("b", true));
    EXPECT_FALSE(PrefsExtension::GetBool("b", false));
    PrefsExtension::SetBool("b", true);
    EXPECT_EQ(engine::Prefs::GetInt("b", -1), 1);
    EXPECT_TRUE(PrefsExtension::GetBool("b", false));
    PrefsExtension::SetBool("b", false);
    EXPECT_EQ(engine::Prefs::GetInt("b", -1), 0);
    EXPECT_FALSE(PrefsExtension::GetBool("b", true));
    // The key exists, so the default of true does not apply.
    engine::Prefs::SetInt("b", 2); // only 1 is true
    EXPECT_FALSE(PrefsExtension::GetBool("b", true));
}
