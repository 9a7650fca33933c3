/*
 * Checks that a clock start given as text is accepted when the whole string is a decimal integer,
 * negative ones included, and yields no value otherwise.
 */
#include <gtest/gtest.h>

#include "ui/ProgressionShowcase/ProgressionShowcase.h"

TEST(UIProgressionShowcase, TheInjectedClockIsWholeUnixSecondsAndNothingElse) {
    EXPECT_EQ(ProgressionShowcase::ParseClockStart("1700010800"), 1'700'010'800);
    EXPECT_EQ(ProgressionShowcase::ParseClockStart("4102444800"), 4'102'444'800); // past 2038
    EXPECT_EQ(ProgressionShowcase::ParseClockStart("-60"), -60);
    // The last entry exceeds the range of a 64-bit integer.
    for (const char* bad : {"", " 1700000000", "1700000000s", "1.7e9", "tomorrow", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ProgressionShowcase::ParseClockStart(bad).has_value());
    }
}
