/*
 * Pins the JSON text that the save data code writes and accepts, down to the exact characters, and
 * the ordered map beneath it. Tables drive most tests: a loop turns a row's value or text into the
 * other form and compares it with the row's expectation. JsonEncode and JsonDecode report failure
 * as an empty optional, so the loops assert that a result exists before reading it. Later tests
 * chain both calls, which ties the writer's number format to the reader's kind rules: a change on
 * one side must keep the other side working.
 */
#include "framework/core/SaveData/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using ZBCore::SaveData::JsonKind;
using ZBCore::SaveData::JsonList;
using ZBCore::SaveData::JsonMap;
using ZBCore::SaveData::JsonSerializer;
using ZBCore::SaveData::JsonValue;

namespace {

// Set runs in list order, so that becomes the map's insertion order. The elements of an
// initializer_list are const, which is why the values are copied in rather than moved.
JsonMap MapOf(std::initializer_list<std::pair<const char*, JsonValue>> members) {
    JsonMap map;
    for (const auto& [key, value] : members) {
        map.Set(key, value);
    }
    return map;
}

// The depth counts the innermost empty list too: Nested(1) is [] and Nested(3) is [[[]]].
JsonValue Nested(int depth) {
    JsonValue value = JsonList{};
    for (int i = 1; i < depth; ++i) {
        JsonList wrapper;
        wrapper.push_back(std::move(value));
        value = std::move(wrapper);
    }
    return value;
}

struct EncodeCase {
    const char* name;
    JsonValue value;
    const char* expected;
};

} // namespace

// Numbers get at most 15 significant digits, so the 64-bit 9007199254740993 loses its last digit
// and comes out as 9.00719925474099E+15. The exponent form starts at 1e15 and below 1e-4:
// 123456789012345 stays plain, while 0.00001 becomes 1E-05.
TEST(SaveDataJsonSerializer, EncodesCompactTextExactly) {
    const EncodeCase cases[] = {
        {"int", JsonValue(5), "5"},
        {"negative int", JsonValue(-7), "-7"},
        {"int min", JsonValue(std::numeric_limits<int32_t>::min()), "-2147483648"},
        {"half", JsonValue(0.5), "0.5"},
        {"float tenth widened", JsonValue(0.1f), "0.100000001490116"},
        {"float two", JsonValue(2.0f), "2"},
        {"third", JsonValue(1.0 / 3.0), "0.333333333333333"},
        {"15 digits whole", JsonValue(123456789012345.0), "123456789012345"},
        {"1e15 takes exponent", JsonValue(1e15), "1E+15"},
        {"16 digits rounded", JsonValue(1234567890123456.0), "1.23456789012346E+15"},
        {"1e20", JsonValue(1e20), "1E+20"},
        {"1e100", JsonValue(1e100), "1E+100"},
        {"1e-4 fixed", JsonValue(0.0001), "0.0001"},
        {"1e-5 exponent", JsonValue(0.00001), "1E-05"},
        {"small", JsonValue(-1.5e-7), "-1.5E-07"},
        {"negative zero", JsonValue(-0.0), "-0"},
        {"long small", JsonValue(int64_t{42}), "42"},
        {"long beyond doubles", JsonValue(int64_t{9007199254740993}), "9.00719925474099E+15"},
        {"true", JsonValue(true), "true"},
        {"false", JsonValue(false), "false"},
        {"null", JsonValue(), "null"},
        {"empty text", JsonValue(""), "\"\""},
        {"quote and backslash", JsonValue("a\"b\\c"), R"("a\"b\\c")"},
        {"named controls", JsonValue("\b\f\n\r\t"), R"("\b\f\n\r\t")"},
        {"other control", JsonValue(std::string("\x01\x1f", 2)), R"("\u0001\u001f")"},
        {"nul", JsonValue(std::string("a\0b", 3)), R"("a\u0000b")"},
        {"delete", JsonValue("\x7f"), R"("\u007f")"},
        {"slash stays", JsonValue("a/b ~"), R"("a/b ~")"},
        {"latin", JsonValue("caf\xc3\xa9"), R"("caf\u00e9")"},
        {"euro", JsonValue("\xe2\x82\xac"), R"("\u20ac")"},
        {"astral as surrogates", JsonValue("\xf0\x9f\x98\x80"), R"("\ud83d\ude00")"},
        {"invalid byte",
         JsonValue("a\xff"
                   "b"),
         R"("a\ufffdb")"},
        {"truncated sequence", JsonValue("\xe2\x82"), R"("\ufffd\ufffd")"},
        {"empty list", JsonValue(JsonList{}), "[]"},
        {"list", JsonValue(JsonList{1, "a", nullptr, true}), R"([1, "a", null, true])"},
        {"empty map", JsonValue(JsonMap{}), "{}"},
        {"map keeps insertion order", JsonValue(MapOf({{"b", 1}, {"a", 2.5}})), R"({"b":1, "a":2.5})"},
        {"nested", JsonValue(MapOf({{"l", JsonList{MapOf({{"x", "y"}})}}})), R"({"l":[{"x":"y"}]})"},
    };
    for (const EncodeCase& c : cases) {
        const std::optional<std::string> text = JsonSerializer::JsonEncode(c.value, false);
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(*text, c.expected) << c.name;
    }
}

TEST(SaveDataJsonSerializer, RefusesValuesWithoutJsonForm) {
    // The fourth value hides a NaN in a list inside a map, next to a good member: one number
    // without a JSON form refuses the whole value, not just its own entry.
    const JsonValue cases[] = {
        JsonValue(std::numeric_limits<double>::quiet_NaN()),
        JsonValue(std::numeric_limits<double>::infinity()),
        JsonValue(-std::numeric_limits<float>::infinity()),
        JsonValue(MapOf({{"ok", 1}, {"bad", JsonList{std::nanf("")}}})),
        Nested(JsonSerializer::MAX_DEPTH + 1),
    };
    for (const JsonValue& value : cases) {
        EXPECT_FALSE(JsonSerializer::JsonEncode(value, false).has_value());
        EXPECT_FALSE(JsonSerializer::JsonEncode(value, true).has_value());
    }
    EXPECT_TRUE(JsonSerializer::JsonEncode(Nested(JsonSerializer::MAX_DEPTH), false).has_value());
}

// Keys are sorted by byte value in this mode, so "B" (0x42) comes before "a" (0x61). Maps indent
// by three spaces per level, while a list stays on one line. An empty map still gets both line
// breaks, which leaves a blank line between its braces.
TEST(SaveDataJsonSerializer, PrettyModeSortsAndIndents) {
    const JsonValue value = MapOf({{"b", 1}, {"a", MapOf({{"d", JsonList{1, 2}}, {"c", "x"}})}, {"B", false}});
    const char* expected = "{\n"
                           "   \"B\": false,\n"
                           "   \"a\": {\n"
                           "      \"c\": \"x\",\n"
                           "      \"d\": [1, 2]\n"
                           "   },\n"
                           "   \"b\": 1\n"
                           "}";
    EXPECT_EQ(JsonSerializer::JsonEncode(value, true).value(), expected);
    EXPECT_EQ(JsonSerializer::JsonEncode(JsonValue(JsonMap{}), true).value(), "{\n\n}");
    EXPECT_EQ(JsonSerializer::JsonEncode(JsonValue(JsonList{"a", 1}), true).value(), R"(["a", 1])");
}

namespace {

struct DecodeCase {
    const char* text;
    JsonValue expected;
};

} // namespace

// The kind of a whole number depends on the length of its text, sign and leading zeros included,
// as well as on its value. 00000000001 has eleven characters and becomes a 32-bit 1. -2147483647
// is narrowed, whereas -2147483648 stays 64-bit although an int32_t could hold it.
TEST(SaveDataJsonSerializer, ReadsNumberKindsByDigitCount) {
    // A point or an exponent selects a float, and a double takes over outside the float range at
    // either end. 3.40282346638529E+38 is the largest float rounded up to 15 digits, slightly
    // above the real value, and still has to read as that float.
    const DecodeCase cases[] = {
        {"5", JsonValue(5)},
        {"+5", JsonValue(5)},
        {"007", JsonValue(7)},
        {"-0", JsonValue(0)},
        {"123456789", JsonValue(123456789)},
        {"-12345678", JsonValue(-12345678)},
        {"-123456789", JsonValue(-123456789)}, // ten characters, narrowed back to 32 bits
        {"2147483647", JsonValue(2147483647)},
        {"2147483648", JsonValue(int64_t{2147483648})},
        {"-2147483647", JsonValue(-2147483647)},
        {"-2147483648", JsonValue(int64_t{-2147483648})},
        {"99999999999", JsonValue(int64_t{99999999999})},
        {"00000000001", JsonValue(1)},
        {"000000000001", JsonValue(int64_t{1})}, // twelve characters stay 64-bit
        {"123456789012", JsonValue(int64_t{123456789012})},
        {"9223372036854775807", JsonValue(std::numeric_limits<int64_t>::max())},
        {"-9223372036854775808", JsonValue(std::numeric_limits<int64_t>::min())},
        {"0.5", JsonValue(0.5f)},
        {"2.0", JsonValue(2.0f)},
        {".5", JsonValue(0.5f)},
        {"-1.5e-3", JsonValue(-1.5e-3f)},
        {"0.100000001490116", JsonValue(0.1f)},
        {"1E+20", JsonValue(1e20f)},
        {"1e5", JsonValue(1e5f)},
        {"3.40282346638529E+38", JsonValue(std::numeric_limits<float>::max())},
        // Past a float's range: a double, never a refused bucket.
        {"1E+40", JsonValue(1e40)},
        {"-1e40", JsonValue(-1e40)},
        {"1.7976931348623E+308", JsonValue(1.7976931348623e308)},
        {"1E-300", JsonValue(1e-300)},
    };
    for (const DecodeCase& c : cases) {
        const std::optional<JsonValue> value = JsonSerializer::JsonDecode(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
}

TEST(SaveDataJsonSerializer, EveryNumberTheWriterWritesReadsBack) {
    // Plain rounding of the largest double to 15 digits gives 1.79769313486232E+308, more than a
    // double can hold, so max() and lowest() need care at that end for the text to read back.
    // -9.99e14 is written without an exponent and returns as a whole number.
    const double values[] = {1e40,
                             -1e40,
                             1e100,
                             -1e300,
                             1e-300,
                             1e-40,
                             1.5e38,
                             3.5e38,
                             123456.789e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             std::numeric_limits<double>::denorm_min(),
                             1e15,
                             -9.99e14};
    for (const double value : values) {
        JsonMap bucket;
        bucket.Set("balance", value);
        bucket.Set("level", 3);
        const std::optional<std::string> text = JsonSerializer::JsonEncode(bucket, false);
        ASSERT_TRUE(text.has_value()) << value;
        const std::optional<JsonValue> back = JsonSerializer::JsonDecode(*text);
        ASSERT_TRUE(back.has_value() && back->AsMap() != nullptr) << *text;
        // AsNumber has to cover whichever kind the reader chose. For denorm_min() the tolerance
        // below underflows to zero, so that value must return exactly.
        const std::optional<double> number = back->AsMap()->Find("balance")->AsNumber();
        ASSERT_TRUE(number.has_value()) << *text;
        // Within the writer's 15 significant digits (floats keep their own 7).
        EXPECT_NEAR(*number, value,
                    std::fabs(value) * (std::fabs(value) <= 3.4e38 && std::fabs(value) >= 1.2e-38 ? 1e-7 : 1e-14))
            << *text;
        EXPECT_EQ(*back->AsMap()->Find("level"), JsonValue(3)) << "the rest of the bucket reads too";
    }
}

TEST(SaveDataJsonSerializer, ReadsTextsAndStructures) {
    const DecodeCase cases[] = {
        {R"("a\"b\\c\/d")", JsonValue("a\"b\\c/d")},
        {R"("\b\f\n\r\t")", JsonValue("\b\f\n\r\t")},
        {R"("caf\u00e9 \u20AC")", JsonValue("caf\xc3\xa9 \xe2\x82\xac")},
        {R"("\ud83d\ude00")", JsonValue("\xf0\x9f\x98\x80")},
        {R"("\ud83dx")", JsonValue("\xef\xbf\xbdx")},
        {R"("\ud83d\u0041")", JsonValue("\xef\xbf\xbd"
                                        "A")},
        {R"("\ude00")", JsonValue("\xef\xbf\xbd")},
        {"\"raw caf\xc3\xa9\"", JsonValue("raw caf\xc3\xa9")},
        {"\"bad \xc3(\"", JsonValue("bad \xef\xbf\xbd(")},
        {"\"line\nbreak\"", JsonValue("line\nbreak")},
        {" true ", JsonValue(true)},
        {"false", JsonValue(false)},
        {"null", JsonValue()},
        {"[]", JsonValue(JsonList{})},
        {"[1, \"a\",null , [true]]", JsonValue(JsonList{1, "a", nullptr, JsonList{true}})},
        {"{}", JsonValue(JsonMap{})},
        {"\n{ \"b\" : 1,\"a\":{\"c\":[]} }\r\n", JsonValue(MapOf({{"b", 1}, {"a", MapOf({{"c", JsonList{}}})}}))},
        {R"({"a":1, "b":2, "a":3})", JsonValue(MapOf({{"a", 3}, {"b", 2}}))},
    };
    for (const DecodeCase& c : cases) {
        const std::optional<JsonValue> value = JsonSerializer::JsonDecode(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
}

TEST(SaveDataJsonSerializer, MalformedTextGivesNoValue) {
    // 9223372036854775808 is one above the 64-bit maximum and is refused instead of becoming a
    // double, and 1e400 is refused because no double holds it. Rows such as {}x show that a
    // complete value may not be followed by other text.
    const char* cases[] = {
        "",         " ",         "{",           "}",        "[",          "]",      "[1,]",    "[,1]",
        "[1 2]",    "{\"a\":}",  "{\"a\" 1}",   "{a:1}",    "{\"a\":1,}", "{,}",    "{\"a\"}", "\"abc",
        "\"\\x\"",  "\"\\u12\"", "\"\\u12g4\"", "\"\\",     "tru",        "truex",  "nul",     "True",
        "1.2.3",    "--1",       "+-1",         "1e",       "12abc",      "1 2",    "{}x",     "NaN",
        "Infinity", "-",         "+",           ".",        "1e400",      "-1e400", "0x10",    "9223372036854775808",
        "1,5",      "[1]]",      "{\"a\":1}}",  "'single'",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(JsonSerializer::JsonDecode(text).has_value()) << text;
    }
}

TEST(SaveDataJsonSerializer, DeepNestingIsRefusedNotRecursedInto) {
    // The limit is inclusive and the same as the encoder's, so a value nested exactly MAX_DEPTH
    // deep can be both written and read.
    const std::string atLimit =
        std::string(JsonSerializer::MAX_DEPTH, '[') + std::string(JsonSerializer::MAX_DEPTH, ']');
    EXPECT_TRUE(JsonSerializer::JsonDecode(atLimit).has_value());
    const std::string overLimit = "[" + atLimit + "]";
    EXPECT_FALSE(JsonSerializer::JsonDecode(overLimit).has_value());
    // Far past any stack: must fail fast rather than crash.
    EXPECT_FALSE(JsonSerializer::JsonDecode(std::string(1'000'000, '[')).has_value());
    // Maps have to count towards the depth as lists do. This text leaves its braces open and could
    // not give a value anyway; what matters is that the call returns without using up the stack.
    std::string maps;
    for (int i = 0; i < 100'000; ++i) {
        maps += "{\"a\":";
    }
    EXPECT_FALSE(JsonSerializer::JsonDecode(maps).has_value());
}

TEST(SaveDataJsonSerializer, CompactTextSurvivesDecodeAndEncode) {
    const char* texts[] = {
        R"({"version":"0.0.1.0", "compressed":true, "data":"H4sI"})",
        R"({"upgrade_purchasedSpeed":1, "money":"12345678901234", "f":0.25, "l":[1, -2, "\u00e9\ud83d\ude00"]})",
        R"([null, false, {}, [], 2147483648, -0.125])",
    };
    for (const char* text : texts) {
        const std::optional<JsonValue> value = JsonSerializer::JsonDecode(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(JsonSerializer::JsonEncode(*value, false).value_or("<none>"), text);
    }
}

// 7919 and 300 share no factor, so (i * 7919) % 300 gives each number from 0 to 299 once: 0, 119,
// 238, 57 and so on. The keys are distinct but arrive out of order, and a map that sorted them
// would fail the position checks.
TEST(SaveDataJsonMap, KeepsInsertionOrderAcrossGrowthAndErase) {
    JsonMap map;
    for (int i = 0; i < 300; ++i) {
        map.Set("key" + std::to_string((i * 7919) % 300), i);
    }
    ASSERT_EQ(map.Size(), 300u);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(map.At(static_cast<size_t>(i)).first, "key" + std::to_string((i * 7919) % 300));
        const JsonValue* found = map.Find("key" + std::to_string((i * 7919) % 300));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, JsonValue(i));
    }
    map.Set("key5", "replaced");
    EXPECT_EQ(map.Size(), 300u);
    // key0 was set first, so erasing it moves the later entries one place forward. Position 0 must
    // then hold key119, and the loop looks up the 299 remaining keys to show that lookup follows
    // the moved entries.
    EXPECT_TRUE(map.Erase("key0"));
    EXPECT_FALSE(map.Erase("key0"));
    EXPECT_EQ(map.Find("key0"), nullptr);
    EXPECT_EQ(map.Size(), 299u);
    EXPECT_EQ(*map.Find("key5"), JsonValue("replaced"));
    EXPECT_EQ(map.At(0).first, "key" + std::to_string(7919 % 300));
    for (int i = 1; i < 300; ++i) {
        EXPECT_NE(map.Find("key" + std::to_string(i)), nullptr) << i;
    }
}
