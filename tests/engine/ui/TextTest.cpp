/*
 * Covers the path from marked-up text to placed lines. RichText::Parse() turns a string and a base
 * style into styled runs, TextLayout::Build() breaks those runs into pieces and lines for a given
 * width, and a Text reports the size it would need. Expected widths and heights are computed from
 * the test font rather than written as fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::Color;
using engine::GameObject;
using engine::RichText;
using engine::RichTextRun;
using engine::RichTextStyle;

namespace {

// A run written compactly for the table: text, size, bold, italic, colour ("" for the base colour).
struct R {
    // The constructor is implicit so that a table row can be a bare string in braces. The default
    // size of 20 has to match the base style that the parse test passes in.
    R(std::string t, float s = 20.0f, bool b = false, bool i = false, std::string c = {})
        : text(std::move(t)), size(s), bold(b), italic(i), color(std::move(c)) {}
    std::string text;
    float size;
    bool bold;
    bool italic;
    std::string color;
};

void ExpectRuns(const std::vector<RichTextRun>& runs, const std::vector<R>& expected) {
    // A wrong count ends this helper before the loop can index past the shorter list; the calling
    // test still goes on to its next case.
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].text, expected[i].text);
        EXPECT_EQ(runs[i].style.size, expected[i].size);
        EXPECT_EQ(runs[i].style.bold, expected[i].bold);
        EXPECT_EQ(runs[i].style.italic, expected[i].italic);
        EXPECT_EQ(runs[i].style.hasColor, !expected[i].color.empty());
        if (!expected[i].color.empty()) {
            EXPECT_EQ(runs[i].style.color.ToHexRGBA(), expected[i].color);
        }
    }
}

class UIText : public ui_test::UITest {};

} // namespace

TEST(UIRichText, ParsesTagsAndShowsMalformedOnesLiterally) {
    struct Case {
        const char* source;
        std::vector<R> runs;
    };
    // Expected colours are eight hex digits with alpha last: #00FF00 gains FF and becomes
    // 00FF00FF. In the crossed case the closing b arrives inside the italics and stays text, the
    // closing i then ends the italics, and the opening b is left without a partner, so it is shown
    // too.
    const Case cases[] = {
        {"plain", {{"plain"}}},
        {"Speed <color=#FF0000FF>62</color> km/h", {{"Speed "}, {"62", 20, false, false, "FF0000FF"}, {" km/h"}}},
        {"<color=#00FF00>ok</color>", {{"ok", 20, false, false, "00FF00FF"}}},
        {"<color=red>r</color>", {{"r", 20, false, false, "FF0000FF"}}},
        {"<b>bold <size=30>big</size></b> end", {{"bold ", 20, true}, {"big", 30, true}, {" end"}}},
        {"<i><b>both</b></i>", {{"both", 20, true, true}}},
        {"line\n<color=#112233FF>two</color>\nthree", {{"line\n"}, {"two", 20, false, false, "112233FF"}, {"\nthree"}}},
        // Malformed: shown as written.
        {"<b>never closed", {{"<b>never closed"}}},
        {"stray </b> close", {{"stray </b> close"}}},
        {"<b><i>crossed</b></i>", {{"<b>"}, {"crossed</b>", 20, false, true}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>"}}},
        {"<size=-3>x</size>", {{"<size=-3>x</size>"}}},
        {"<u>unknown</u>", {{"<u>unknown</u>"}}},
        {"a < b > c", {{"a < b > c"}}},
        {"<b>unterminated <tag", {{"<b>unterminated <tag"}}},
    };
    RichTextStyle base;
    base.size = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ExpectRuns(RichText::Parse(c.source, base), c.runs);
    }
    // With rich text off, tags are just characters.
    ExpectRuns(RichText::Parse("<b>x</b>", base, false), {{"<b>x</b>"}});
    EXPECT_EQ(RichText::Strip("<b>Fine:</b> <color=#FF0000FF>$120</color>"), "Fine: $120");
}

TEST_F(UIText, PreferredSizeMatchesTheFontsMeasure) {
    const engine::FontAtlas& font = *ui_test::TestFont();
    GameObject* canvas = ScreenCanvas("Canvas", 0, false);
    auto* text = Box("Label", canvas, {0, 0}, {1000, 500})->AddComponent<engine::Text>();
    text->m_fontSize = 36;
    text->m_text = "Licence\nplate XY-123";
    EXPECT_NEAR(text->preferredWidth(), font.Measure("plate XY-123", 36).width, 1e-3f);
    EXPECT_NEAR(text->preferredHeight(), 2 * font.LineHeight(36), 1e-3f);
    // Markup takes no room; a bigger size on the second line makes that line taller.
    text->m_text = "<b>Licence</b>\n<size=72>plate</size>";
    // The widest line sets the width: at 72 the five letters of "plate" outweigh the seven of
    // "Licence" at 36.
    EXPECT_NEAR(text->preferredWidth(), font.Measure("plate", 72).width, 1e-3f);
    EXPECT_NEAR(text->preferredHeight(), font.LineHeight(36) + font.LineHeight(72), 1e-3f);
    text->m_lineSpacing = 1.5f;
    // Spacing multiplies the whole sum, the last line included, not just the gaps between lines.
    EXPECT_NEAR(text->preferredHeight(), 1.5f * (font.LineHeight(36) + font.LineHeight(72)), 1e-3f);
}

TEST_F(UIText, WrapsAtSpacesAndBreaksOverlongWords) {
    const engine::FontAtlas& font = *ui_test::TestFont();
    engine::TextLayoutResult layout;
    RichTextStyle base;
    base.size = 30;
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    // One unit of slack keeps rounding from pushing "brown" onto the next line.
    const float width = font.Measure("the quick brown", 30).width + 1.0f;
    engine::TextLayout::Build(font, RichText::Parse(sentence, base), 30, width, 1.0f, layout);
    // The same lines as the font's own wrap, which the renderer's measure agrees with.
    const auto expected = font.Wrap(sentence, 30, width);
    ASSERT_EQ(layout.lines.size(), expected.size());
    std::vector<std::string> lines(layout.lines.size());
    for (const auto& p : layout.pieces) {
        lines[static_cast<size_t>(p.line)] += p.text;
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]);
        EXPECT_LE(layout.lines[i].width, width);
    }
    // 3+5+5+3+5+4+3+4+3 = 35; the 8 spaces among the 43 characters are not counted.
    EXPECT_EQ(layout.glyphs, 35); // letters only
    // A single word wider than the line is split between characters.
    engine::TextLayout::Build(font, RichText::Parse("WWWWWWWWWW", base), 30, font.Measure("WWW", 30).width + 0.5f, 1.0f,
                              layout);
    // Ten letters at three a line give 3+3+3+1, hence four lines. The result object is reused, so
    // Build() has to replace the earlier lines rather than add to them.
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_EQ(layout.pieces[0].text, "WWW");
    EXPECT_EQ(layout.pieces[3].text, "W");
}

TEST_F(UIText, StyledRunsKeepTheirPlaceOnTheLine) {
    const engine::FontAtlas& font = *ui_test::TestFont();
    engine::TextLayoutResult layout;
    RichTextStyle base;
    base.size = 30;
    // A width of 0 turns wrapping off, so the three runs share one line.
    engine::TextLayout::Build(font, RichText::Parse("Fine <color=#FF0000FF>$120</color> now", base), 30, 0, 1.0f,
                              layout);
    ASSERT_EQ(layout.pieces.size(), 3u);
    EXPECT_EQ(layout.pieces[1].text, "$120");
    // x runs from the start of the line, and the trailing space of the run before counts towards
    // it.
    EXPECT_NEAR(layout.pieces[1].x, font.Measure("Fine ", 30).width, 1e-3f);
    EXPECT_NEAR(layout.pieces[2].x, font.Measure("Fine ", 30).width + font.Measure("$120", 30).width, 1e-3f);
    EXPECT_EQ(layout.lines.size(), 1u);
    // y grows upwards from 0 at the top of the block, which puts the first baseline one ascent
    // below it.
    EXPECT_NEAR(layout.lines[0].baseline, -font.Ascent(30), 1e-4f);
}
