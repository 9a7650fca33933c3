/*
 * Exercises the font size a Text picks when best fit is on. A label goes under an unscaled canvas,
 * FittedFontSize() is asked for a size in a given rect, and the answer is held against the font's
 * own measurements at that size and one step above it. Two of the tests also look at the draw
 * list, where the text command must carry the size the Text reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/render/DrawList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

class UITextBestFit : public ui_test::UITest {
protected:
    engine::Text* Label(glm::vec2 size, const std::string& text) {
        engine::GameObject* canvas = ScreenCanvas("Canvas", 0, false);
        auto* t = Box("Label", canvas, {0, 0}, size)->AddComponent<engine::Text>();
        t->m_text = text;
        // 30 lies well inside the 8 to 120 range, and it is the size that must come back once best
        // fit is switched off.
        t->m_fontSize = 30;
        t->m_resizeTextForBestFit = true;
        t->m_resizeTextMinSize = 8;
        t->m_resizeTextMaxSize = 120;
        return t;
    }
    // Reports the first text command found, so it suits a world with one label. The -1 for a list
    // without text matches no size expected here, so a missing label fails the comparison.
    float DrawnSize() {
        engine::DrawList list;
        engine::UIRenderer::Build(world(), list, 1080, 1920, nullptr);
        for (const auto& c : list.ui) {
            if (const auto* cmd = std::get_if<engine::UITextCmd>(&c)) {
                return cmd->fontSize;
            }
        }
        return -1.0f;
    }
};

TEST_F(UITextBestFit, PicksTheLargestWholeSizeThatFitsTheWidth) {
    const engine::FontAtlas& font = *ui_test::TestFont();
    const float width = 300;
    auto* text = Label({width, 400}, "Moonstone");
    text->m_horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    const float size = text->FittedFontSize(width, 400);
    EXPECT_EQ(size, std::floor(size));
    EXPECT_LE(font.Measure("Moonstone", size).width, width + 0.01f);
    // One step more must overflow, or a needlessly small fit would pass. This needs the cap of 120
    // to be out of play, which the next check makes sure of.
    EXPECT_GT(font.Measure("Moonstone", size + 1).width, width);
    EXPECT_LT(size, 120);
    // The renderer draws at that size, not at m_fontSize.
    EXPECT_FLOAT_EQ(DrawnSize(), size);
}

TEST_F(UITextBestFit, WrappedTextShrinksUntilItsLinesFitTheHeight) {
    const engine::FontAtlas& font = *ui_test::TestFont();
    const std::string sentence = "the quick brown fox jumps over the lazy dog again and again";
    auto* text = Label({400, 150}, sentence);
    const float size = text->FittedFontSize(400, 150);
    EXPECT_LE(font.MeasureWrapped(sentence, size, 400).height, 150.01f);
    EXPECT_GT(font.MeasureWrapped(sentence, size + 1, 400).height, 150.0f);
}

TEST_F(UITextBestFit, TheBoundsHold) {
    struct Case {
        const char* name;
        float minSize;
        float maxSize;
        glm::vec2 rect;
        float expected;
    };
    const Case cases[] = {
        {"short text in a big rect stops at the maximum", 8, 50, {1000, 1000}, 50},
        {"nothing fits: the minimum, even though it overflows", 20, 100, {10, 10}, 20},
        {"a maximum below the minimum counts as the minimum", 30, 12, {1000, 1000}, 30},
        {"a zero minimum never draws at size zero", 0, 0, {1, 1}, 1},
        {"negative bounds are lifted to one", -5, -2, {1000, 1000}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Labels of earlier cases stay in the world, so the size is read from the Text itself, not
        // through DrawnSize().
        auto* text = Label(c.rect, "Viper");
        text->m_resizeTextMinSize = c.minSize;
        text->m_resizeTextMaxSize = c.maxSize;
        EXPECT_EQ(text->FittedFontSize(c.rect.x, c.rect.y), c.expected);
    }
}

TEST_F(UITextBestFit, RefitsWhenTextOrMaximumChangeAndIsOffByDefault) {
    auto* text = Label({300, 100}, "Ed");
    const float shortSize = text->FittedFontSize(300, 100);
    text->m_text = "Alexandria the Great";
    const float longSize = text->FittedFontSize(300, 100);
    EXPECT_LT(longSize, shortSize);
    // The new cap sits four below the current fit, so the cap decides. It has to stay at or above
    // the minimum of 8, which would win otherwise.
    text->SetResizeTextMaxSize(longSize - 4);
    EXPECT_EQ(text->FittedFontSize(300, 100), longSize - 4);
    text->SetResizeTextForBestFit(false);
    EXPECT_EQ(text->FittedFontSize(300, 100), 30);
    EXPECT_FLOAT_EQ(DrawnSize(), 30);
    EXPECT_FALSE(engine::Text().resizeTextForBestFit());
}

} // namespace
