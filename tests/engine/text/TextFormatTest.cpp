/*
 * Checks how TextFormat turns numbers into text and reads them back, with tables of inputs and
 * exact expected strings. The tables look mostly at the edges: where plain notation gives way to
 * an exponent, ties in rounding, negative zero, the limits of int64_t, and NaN and infinity. The
 * formatting tests call static functions and compare whole strings, so a changed sign, separator
 * or exponent width fails. The parsing tests check the returned status as well as the value left
 * behind on bad input. The negative decimal count test also listens to the log, which is shared
 * state it has to put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/TextFormat.h"

namespace {

using engine::TextFormat;

// An input and its exact text, shared by the general and the thousands tests.
struct DoubleCase {
    double value;
    const char* expected;
};

// NaN does not equal itself, but it can stand in these tables because the comparison is made on
// the text and not on the number.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

}  // namespace

// Plain notation holds from 0.0001 up to just below 1e15. Outside that range the text has an
// exponent with a sign and at least two digits, as in 1E-05 and 1.5E+300. Negative zero loses its
// sign.
TEST(EngineText, GeneralWritesFifteenSignificantDigits) {
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 is stored as
    // 0.30000000000000004 and comes out as 0.3. They also expose a widened float: 0.1f becomes
    // 0.100000001490116, since the double keeps the float's error.
    const std::vector<DoubleCase> cases = {
        {5.0, "5"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {100.0, "100"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {2147483647.0, "2147483647"},
        {123456789012345.0, "123456789012345"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e20, "1E+20"},
        {1.5e300, "1.5E+300"},
        {-4.25e-200, "-4.25E-200"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-05"},
        {1e-7, "1E-07"},
        {0.0, "0"},
        {-0.0, "0"},
        {NaN, "NaN"},
        {INF, "Infinity"},
        {-INF, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::FormatGeneral(c.value), c.expected) << "value " << c.value;
    }
}

// Floats get as few digits as still identify the value, so 0.1f is 0.1 here and not the
// 0.100000001490116 of the general format.
TEST(EngineText, FloatWritesShortestRoundTripDigits) {
    struct FloatCase {
        float value;
        const char* expected;
    };
    // 123456789.0f is stored as 123456792, and 123456790 is the shorter text that still reads back
    // to it. The exponent form starts sooner than for doubles: 1e9f already has one.
    const std::vector<FloatCase> cases = {
        {2.5f, "2.5"},
        {2.0f, "2"},
        {-1.5f, "-1.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {3.14159265f, "3.1415927"},
        {1e-4f, "0.0001"},
        {1e-5f, "1E-05"},
        {16777216.0f, "16777216"},
        {123456789.0f, "123456790"},
        {1e9f, "1E+09"},
        {3.4028235e38f, "3.4028235E+38"},
        {0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::FormatFloat(c.value), c.expected) << "value " << c.value;
    }
    // The text must read back to the very same float, whatever the value.
    for (const float value : {0.7f, 1234.5678f, 1.17549435e-38f, 9.99999e-5f, 65504.0f}) {
        // Exact equality is intended: one digit too few would read back as a neighbouring float.
        // 9.99999e-5f lies just under 0.0001, so the exponent form is read back too.
        EXPECT_EQ(std::stof(TextFormat::FormatFloat(value)), value) << TextFormat::FormatFloat(value);
    }
}

// The sign must not count as a digit when grouping: -999 stays without a comma, while -1234
// becomes -1,234.
TEST(EngineText, ThousandsGroupsIntegers) {
    struct IntCase {
        int64_t value;
        const char* expected;
    };
    // The smallest int64_t has no positive counterpart in the type, so code that simply negates
    // the value before grouping would overflow on the last row.
    const std::vector<IntCase> cases = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1,000"},
        {-1234, "-1,234"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::FormatThousands(c.value), c.expected) << "value " << c.value;
    }
    // Plain int arguments take the integer path (no rounding, no ambiguity).
    EXPECT_EQ(TextFormat::FormatThousands(2147483647), "2,147,483,647");
}

// A tie goes to the even neighbour, so 1234.5 gives 1,234 but 1235.5 gives 1,236. Rounding has to
// come before grouping: 999999.5 becomes 1000000 and needs one more comma. -0.4 rounds to zero and
// must not show a minus sign.
TEST(EngineText, ThousandsRoundsDoublesHalfToEven) {
    const std::vector<DoubleCase> cases = {
        {2.5, "2"},        {3.5, "4"},        {0.5, "0"},        {1.5, "2"},       {-2.5, "-2"},
        {1234.5, "1,234"}, {1235.5, "1,236"}, {2.4999, "2"},     {2.5001, "3"},    {-0.4, "0"},
        {999999.5, "1,000,000"},              {1e15, "1,000,000,000,000,000"},     {NaN, "NaN"},
        {-INF, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::FormatThousands(c.value), c.expected) << "value " << c.value;
    }
}

// The stored binary value decides the rounding, not the decimal written in the source. 1.005 is
// stored slightly below 1.005, so two decimals give 1.00. Nothing is grouped here, and trailing
// zeros stay, as in 2.0.
TEST(EngineText, FixedFormatsRoundTheExactValueHalfToEven) {
    struct FixedCase {
        double value;
        int decimals;
        const char* expected;
    };
    // The sign depends on the rounded result: -0.04 becomes 0.0, but -0.06 becomes -0.1.
    const std::vector<FixedCase> cases = {
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {59.9, 0, "60"},
        {-1.5, 0, "-2"},
        {-0.4, 0, "0"},
        {1234567.0, 0, "1234567"},
        {16.66, 1, "16.7"},
        {2.0, 1, "2.0"},
        {0.25, 1, "0.2"},   // an exact tie
        {0.35, 1, "0.3"},   // stored a little below 0.35
        {0.05, 1, "0.1"},   // stored a little above 0.05
        {1.35, 1, "1.4"},
        {-0.04, 1, "0.0"},
        {-0.06, 1, "-0.1"},
        {1.005, 2, "1.00"},
        {1234.5678, 3, "1234.568"},
        {NaN, 1, "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::FormatFixed(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
        // Rows without decimals also run through FormatFixed0, which keeps the two functions in
        // agreement on ties and on -0.4.
        if (c.decimals == 0) {
            EXPECT_EQ(TextFormat::FormatFixed0(c.value), c.expected) << c.value;
        }
    }
}

TEST(EngineText, NegativeDecimalCountIsReportedAndTreatedAsZero) {
    // Keeps the expected error off the console. The subscriber below still has to receive it, or
    // the count at the end would be 0.
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    int errors = 0;
    // The callback holds a reference to the local counter, so it must be unsubscribed before this
    // test returns.
    const int id = engine::Log::Subscribe([&](const engine::LogRecord& r) {
        errors += r.level == engine::LogLevel::Error ? 1 : 0;
    });
    // With zero decimals 2.5 is a tie and goes to the even 2.
    EXPECT_EQ(TextFormat::FormatFixed(2.5, -1), "2");
    engine::Log::Unsubscribe(id);
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    EXPECT_EQ(errors, 1);
}

// The width counts digits and leaves out the sign, so -5 with width 2 is -05. It is a minimum: 123
// with width 2 keeps all three digits, and width 0 adds nothing.
TEST(EngineText, PaddedKeepsAtLeastTheWidthInDigits) {
    struct PadCase {
        int64_t value;
        int width;
        const char* expected;
    };
    const std::vector<PadCase> cases = {
        {5, 2, "05"},   {0, 2, "00"},     {59, 2, "59"}, {123, 2, "123"},
        {-5, 2, "-05"}, {7, 0, "7"},      {7, 4, "0007"},
        {std::numeric_limits<int64_t>::min(), 2, "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::FormatPadded(c.value, c.width), c.expected) << c.value << " width " << c.width;
    }
}

// One leading sign and leading zeros are accepted. Blanks, fractions, exponents, trailing letters
// and a sign without digits are refused, and so is a number one past either limit.
TEST(EngineText, ParseInt64AcceptsOnlyPlainDecimalWithinRange) {
    struct ParseCase {
        const char* text;
        bool ok;
        int64_t value;
    };
    const std::vector<ParseCase> cases = {
        {"0", true, 0},
        {"123", true, 123},
        {"-123", true, -123},
        {"+42", true, 42},
        {"00012", true, 12},
        {"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1.0", false, 0},
        {"12a", false, 0},
        {"abc", false, 0},
        {"--1", false, 0},
        {"1e5", false, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no row expects, so the test can see that a failed parse writes 0
        // instead of leaving the output untouched.
        int64_t out = 77;
        EXPECT_EQ(TextFormat::ParseInt64(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.value) << '"' << c.text << '"';
    }
}

// Spaces, tabs, line ends, vertical tabs and form feeds are dropped at both ends, but a blank
// inside the number, as in 4 2 or after the sign, still fails. The empty optional keeps failure
// distinct from a parsed 0.
TEST(EngineText, ParseInt64TrimmedAllowsBlanksAroundTheNumberOnly) {
    struct TrimCase {
        const char* text;
        std::optional<int64_t> value;
    };
    const std::vector<TrimCase> cases = {
        {" 42 ", 42},
        {"\t-7\r\n", -7},
        {"\v+5\f", 5},
        {" 9223372036854775807 ", std::numeric_limits<int64_t>::max()},
        {" 9223372036854775808", std::nullopt},
        {"4 2", std::nullopt},
        {"+-5", std::nullopt},
        {"- 5", std::nullopt},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::ParseInt64Trimmed(c.text), c.value) << '"' << c.text << '"';
    }
}

// The rejected characters include the direct ASCII neighbours of the three ranges: slash and colon
// around the digits, @ and G around A to F, the backquote and g around a to f. A range check off
// by one would accept one of them.
TEST(EngineText, HexDigitValueReadsBothCasesAndRejectsTheNeighbours) {
    const std::vector<std::pair<char, int>> cases = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10},
                                                     {'F', 15}, {'/', -1}, {':', -1}, {'@', -1}, {'G', -1},
                                                     {'`', -1}, {'g', -1}, {' ', -1}, {'\0', -1}};
    for (const auto& [c, value] : cases) {
        EXPECT_EQ(TextFormat::HexDigitValue(c), value) << "'" << c << "'";
    }
}
