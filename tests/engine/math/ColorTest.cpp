/*
 * Checks how colors are read from text and how the named constants agree with that reading. Byte
 * and Rgb turn 0 to 255 channel values into the expected floats. Table-driven cases then go
 * through FromName and ParseHtmlString, which return a success flag and write the color to an out
 * argument. The last test ties the constants back to the name lookup, so the two sources cannot
 * drift apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Color.h"

namespace {

// Maps 0..255 onto 0..1, so 255 gives 1 and 128 gives about 0.50196, not 0.5.
float Byte(int v) {
    return static_cast<float>(v) / 255.0f;
}

engine::Color Rgb(int r, int g, int b) {
    return {Byte(r), Byte(g), Byte(b), 1.0f};
}

TEST(EngineMathColor, NamesGiveTheirWebValues) {
    struct Case {
        const char* name;
        engine::Color expected;
    };
    const std::vector<Case> cases = {
        {"red", Rgb(255, 0, 0)},           {"cyan", Rgb(0, 255, 255)},        {"blue", Rgb(0, 0, 255)},
        {"darkblue", Rgb(0, 0, 160)},      {"lightblue", Rgb(173, 216, 230)}, {"purple", Rgb(128, 0, 128)},
        {"yellow", Rgb(255, 255, 0)},      {"lime", Rgb(0, 255, 0)},          {"fuchsia", Rgb(255, 0, 255)},
        {"white", Rgb(255, 255, 255)},     {"silver", Rgb(192, 192, 192)},    {"grey", Rgb(128, 128, 128)},
        {"gray", Rgb(128, 128, 128)},      {"black", Rgb(0, 0, 0)},           {"orange", Rgb(255, 165, 0)},
        {"brown", Rgb(165, 42, 42)},       {"maroon", Rgb(128, 0, 0)},        {"green", Rgb(0, 128, 0)},
        {"olive", Rgb(128, 128, 0)},       {"navy", Rgb(0, 0, 128)},          {"teal", Rgb(0, 128, 128)},
        {"aqua", Rgb(0, 255, 255)},        {"magenta", Rgb(255, 0, 255)},     {"Red", Rgb(255, 0, 0)},
        {"LightBlue", Rgb(173, 216, 230)},
    };
    // Each name goes through both entry points, since ParseHtmlString must accept bare names too.
    // The "Red" and "LightBlue" rows show that letter case does not matter.
    for (const Case& c : cases) {
        engine::Color out;
        ASSERT_TRUE(engine::Color::FromName(c.name, out)) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
        engine::Color parsed;
        ASSERT_TRUE(engine::Color::ParseHtmlString(c.name, parsed)) << c.name;
        EXPECT_EQ(parsed, c.expected) << c.name;
    }
}

// Short forms double each digit: "#F80" reads as FF 88 00, which is 255, 136, 0. A fourth or
// eighth digit supplies alpha.
TEST(EngineMathColor, HtmlStringsTakeEveryHashFormAndRefuseTheRest) {
    struct Case {
        const char* text;
        bool ok;
        engine::Color expected;
    };
    const std::vector<Case> cases = {
        {"#F80", true, Rgb(255, 136, 0)},
        {"#F808", true, {1.0f, Byte(136), 0.0f, Byte(136)}},
        {"#FF8000", true, Rgb(255, 128, 0)},
        {"#ff800040", true, {1.0f, Byte(128), 0.0f, Byte(64)}},
        // Without the hash a word is a name, never hex: "add" is neither.
        {"add", false, {}},
        {"FF8000", false, {}},
        {"#redd", false, {}},
        {"reds", false, {}},
        {"re", false, {}},
        {"", false, {}},
        {"#", false, {}},
        {"#12345", false, {}},
        {"dark blue", false, {}},
    };
    for (const Case& c : cases) {
        // Starts from a color that no row expects, so a refused string that still wrote to the
        // output would show up.
        engine::Color out(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_EQ(engine::Color::ParseHtmlString(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.expected : engine::Color(0.1f, 0.2f, 0.3f, 0.4f)) << c.text;
    }
}

TEST(EngineMathColor, ConstantsMatchTheirNames) {
    const std::vector<std::pair<const char*, engine::Color>> cases = {
        {"red", engine::Color::Red()},         {"blue", engine::Color::Blue()}, {"yellow", engine::Color::Yellow()},
        {"magenta", engine::Color::Magenta()}, {"cyan", engine::Color::Cyan()}, {"white", engine::Color::White()},
        {"black", engine::Color::Black()},
    };
    for (const auto& [name, constant] : cases) {
        engine::Color named;
        ASSERT_TRUE(engine::Color::FromName(name, named));
        EXPECT_EQ(named, constant) << name;
    }
    // Grey gets a tolerance because 0.5 and 128/255 differ by about 0.00196, just inside 0.002.
    EXPECT_NEAR(engine::Color::Grey().r, Byte(128), 0.002f);
}

} // namespace
