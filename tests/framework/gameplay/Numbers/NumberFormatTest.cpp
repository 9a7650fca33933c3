/*
 * Checks how numbers become text and how integer arithmetic behaves at its limits. Number applies
 * one pattern to a value, while Composite places the value inside a longer text, optionally with a
 * pattern of its own. A format that cannot be read shows the plain value and logs an error once.
 * What has been reported is remembered between calls, so the test of malformed texts clears it
 * first. The last test covers the helpers that stop at the ends of the integer range instead of
 * wrapping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/gameplay/Numbers/NumberFormat.h"
#include "framework/gameplay/Numbers/Saturating.h"
#include "tests/common/LogCapture.h"

using ZBGameplay::NumberFormat;
using Value = ZBGameplay::NumberFormat::Value;

TEST(GameplayNumberFormat, NumericFormatsOfWholeNumbersAndFloats) {
    struct Case {
        // The value carries its kind, integer or float, because the kind matters: D4 pads a whole
        // number, but the D form is refused for a float.
        Value value;
        const char* pattern;
        const char* expected;
    };
    // The lowest 64-bit value is listed because it has no positive counterpart, so negating it to
    // get at its digits would overflow. In a pattern 0 is a digit that must appear and # one that
    // may, hence 10.0 under "0.##" is just "10".
    const Case cases[] = {
        {Value::Integer(1234567), "#,##0", "1,234,567"},
        {Value::Integer(0), "#,##0", "0"},
        {Value::Integer(-1500), "#,##0", "-1,500"},
        {Value::Integer(999), "#,##0", "999"},
        {Value::Integer(std::numeric_limits<int64_t>::max()), "#,##0", "9,223,372,036,854,775,807"},
        {Value::Integer(std::numeric_limits<int64_t>::min()), "#,##0", "-9,223,372,036,854,775,808"},
        {Value::Integer(7), "000", "007"},
        {Value::Integer(1250), "$#,##0", "$1,250"},
        {Value::Integer(40), "#,##0 coins", "40 coins"},
        {Value::Integer(1234), "n0", "1,234"},
        {Value::Integer(1234), "N", "1,234.00"},
        {Value::Integer(42), "D4", "0042"},
        {Value::Float(2.5f), "0", "2"}, // ties to even
        {Value::Float(3.5f), "0", "4"},
        {Value::Float(10.4f), "0.0", "10.4"},
        {Value::Float(10.0f), "0.##", "10"},
        {Value::Float(0.25f), "0.0#", "0.25"},
        {Value::Float(1234.5f), "F1", "1234.5"},
        {Value::Float(0.625f), "P1", "62.5 %"},
        {Value::Float(0.5f), "0%", "50%"},
        {Value::Float(-0.4f), "0", "0"}, // no "-0"
        {Value::Float(2.5f), "", "2.5"},
        {Value::Float(0.1f), "", "0.1"},
        {Value::Integer(15), "", "15"},
        {Value::Integer(2500000), "#,##0,", "2,500"}, // a trailing comma divides by 1000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(NumberFormat::Number(c.value, c.pattern), c.expected);
    }
}

TEST(GameplayNumberFormat, CompositeTextsPlaceTheArgument) {
    EXPECT_EQ(NumberFormat::Composite("${0}", Value::Integer(106)), "$106");
    EXPECT_EQ(NumberFormat::Composite("{0}s", Value::Float(12.5f)), "12.5s");
    EXPECT_EQ(NumberFormat::Composite("Level {0}", Value::Integer(3)), "Level 3");
    // The argument may appear more than once, each time with its own pattern; "0.0" gives the
    // integer a decimal place.
    EXPECT_EQ(NumberFormat::Composite("{0:n0} coins, {0:0.0} again", Value::Integer(1234)),
              "1,234 coins, 1234.0 again");
    // Doubled braces stand for literal ones, so this reads as "{", then the argument, then "}".
    EXPECT_EQ(NumberFormat::Composite("{{{0}}}", Value::Integer(5)), "{5}");
    EXPECT_EQ(NumberFormat::Composite("no argument", Value::Integer(5)), "no argument");
    // A text argument ignores a pattern, as a text takes none.
    EXPECT_EQ(NumberFormat::Composite("${0:#,##0}", std::string_view("1,500")), "$1,500");
}

TEST(GameplayNumberFormat, MalformedTextsShowThePlainValueAndAreLoggedOnce) {
    // A format reported earlier in the same process would stay quiet here, and the count of one
    // error would fail.
    NumberFormat::ResetReported();
    struct Case {
        const char* format;
        Value value;
        const char* shown;
    };
    // In order: an unclosed brace, an index other than 0, a stray closing brace, an index that is
    // no number, and two patterns that are not supported.
    const Case cases[] = {
        {"{0", Value::Integer(12), "12"}, {"Level {1}", Value::Integer(3), "3"}, {"}{0}", Value::Float(2.5f), "2.5"},
        {"{x}", Value::Integer(7), "7"},  {"{0:X2}", Value::Integer(7), "7"},    {"{0:0;0}", Value::Integer(7), "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // A fresh capture for each format, so the count of 1 belongs to that format alone.
        testing_common::LogCapture log;
        for (int i = 0; i < 3; ++i) { // a label refreshed three times
            EXPECT_EQ(NumberFormat::Composite(c.format, c.value), c.shown);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.HasContaining("Malformed format text"));
    }
    testing_common::LogCapture log;
    EXPECT_EQ(NumberFormat::Number(Value::Float(1.5f), "D2"), "1.5"); // D takes whole numbers only
    EXPECT_EQ(NumberFormat::Number(Value::Float(1.5f), "D2"), "1.5");
    // Number follows the same rule as Composite: two identical calls, one error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(GameplaySaturating, ConversionsAndSumsStopAtTheEnds) {
    using namespace ZBGameplay::Saturating;
    EXPECT_EQ(TruncateToInt64(22.5), 22);
    EXPECT_EQ(TruncateToInt64(-22.5), -22);
    // 1e30 does not fit in 64 bits, and a plain cast would be undefined behaviour. Values too
    // large go to the nearest end, and NaN, which has no nearest end, becomes 0.
    EXPECT_EQ(TruncateToInt64(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TruncateToInt64(-1e30), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(TruncateToInt64(std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TruncateToInt64(std::nan("")), 0);
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; other values go to the
    // nearest whole number.
    EXPECT_EQ(RoundHalfEvenToInt64(2.5), 2);
    EXPECT_EQ(RoundHalfEvenToInt64(3.5), 4);
    EXPECT_EQ(RoundHalfEvenToInt64(-2.5), -2);
    EXPECT_EQ(RoundHalfEvenToInt64(10.4), 10);
    EXPECT_EQ(RoundHalfEvenToInt64(10.6), 11);
    EXPECT_EQ(ClampToInt32(int64_t{1} << 40), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Add(std::numeric_limits<int32_t>::max(), 5), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Add(std::numeric_limits<int32_t>::min(), -5), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Add(std::numeric_limits<int64_t>::max(), int64_t{1}), std::numeric_limits<int64_t>::max());
    // 2^62 times 4 is 2^64, beyond the largest value of 2^63 - 1. The sign of the true product
    // decides which end is returned.
    EXPECT_EQ(Multiply(int64_t{1} << 62, int64_t{4}), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Multiply(int64_t{1} << 62, int64_t{-4}), std::numeric_limits<int64_t>::min());
}
