// Where the reaction bubble goes beside the car that speaks: canvas boxes in units from the centre of a
// 1080 x 1920 canvas, the bubble 600 x 300.

#include <gtest/gtest.h>

#include "ui/EmojiUI.h"

namespace {

using Box = EmojiUI::CanvasBox;

constexpr glm::vec2 BUBBLE{300.0f, 150.0f}; // half size
constexpr float BOTTOM = -960.0f + EmojiUI::EDGE_MARGIN;
constexpr float TOP = 960.0f - EmojiUI::TOP_LIMIT_FROM_TOP;

Box BubbleAt(float x, float y) {
    return Box{x - BUBBLE.x, x + BUBBLE.x, y - BUBBLE.y, y + BUBBLE.y, true};
}

struct Placement {
    const char* name;
    Box speaker;
    Box patrol;
    float want; // the bubble's centre height
};

} // namespace

TEST(UIReactionsBubble, GoesAboveBelowOrBelowBothCarsAndNeverCoversThePatrolCarWhenItCanHelpIt) {
    const float gap = EmojiUI::TAIL_GAP;
    const std::vector<Placement> cases = {
        // Room above a car low on the screen, the patrol car elsewhere: above, tail down.
        {"above", {-100, 100, -400, -250, true}, {200, 450, -900, -700, true}, -250 + gap + BUBBLE.y},
        // A car near the HUD: no room above, so below it.
        {"below when the top is the HUD's", {-100, 100, 150, 300, true}, {}, 150 - gap - BUBBLE.y},
        // Below the speaker would sit on the patrol car right under it: below both.
        {"below both", {-100, 100, 150, 300, true}, {-200, 200, -250, -50, true}, -250 - gap - BUBBLE.y},
        // Above would cover the patrol car standing behind the speaker: below the speaker instead.
        {"below, the patrol car above",
         {-100, 100, -300, -150, true},
         {-150, 150, 0, 200, true},
         -300 - gap - BUBBLE.y},
        // Nowhere keeps the patrol car clear (it fills the screen under the speaker): above would not fit
        // either, so below the speaker, over the patrol car but never over the speaker.
        {"below when nothing is clear",
         {-100, 100, 150, 300, true},
         {-500, 500, -950, 100, true},
         150 - gap - BUBBLE.y},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        const float y = EmojiUI::BubbleY(c.speaker, c.patrol, 0.0f, BUBBLE, BOTTOM, TOP);
        EXPECT_FLOAT_EQ(y, c.want);
        EXPECT_FALSE(BubbleAt(0.0f, y).Overlaps(c.speaker)) << "never over the car it belongs to";
        EXPECT_LE(y + BUBBLE.y, TOP);
        EXPECT_GE(y - BUBBLE.y, BOTTOM);
    }
}

TEST(UIReactionsBubble, ACarFillingTheScreenKeepsTheBubbleInside) {
    const Box huge{-500, 500, -900, 400, true};
    const float y = EmojiUI::BubbleY(huge, Box{}, 0.0f, BUBBLE, BOTTOM, TOP);
    EXPECT_FLOAT_EQ(y, BOTTOM + BUBBLE.y) << "pinned to the bottom edge";
}
