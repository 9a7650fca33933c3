// Emoji faces (192 x 192): one round face per reaction, named after its `Emoji` value. The faces
// share one base so only the features tell them apart, which keeps them readable at thumb size.

#include <cmath>

#include "Palette.h"
#include "Pictures.h"

namespace genpictures {
namespace {

// Paints round reaction faces and offers each one as a named recipe. A recipe takes a finished
// disc from `Base`, directly or through `Yellow`, and then fills features over it from back to
// front, so a later fill covers an earlier one. Features are placed as offsets from the disc
// centre `C`, with y growing downwards. Nothing is drawn while the list is built; a face appears
// when its recipe is called.
constexpr int SIZE = 192;
// The centre sits 4 px above the middle of the canvas. With `R` = 80 the disc spans y 12 to 172,
// which leaves 20 px at the bottom for the shadow `Base` throws downwards.
const Vec2 C{96.0f, 92.0f};
constexpr float R = 80.0f;
const Color FEATURE = Hex(0x3B2410); // dark brown reads softer than black on yellow
const Color MOUTH = Hex(0x5C2415);
const Color TONGUE = Hex(0xFF6F6F);

Canvas Base(uint32_t light, uint32_t dark, uint32_t rim) {
    Canvas c(SIZE, SIZE);
    const Shape face = Circle(C, R);
    c.Shadow(face, {0.0f, 6.0f}, 5.0f, Hex(palette::INK, 0.28f));
    // The light comes from the upper left. The farthest point of the disc is about 38 + 80 = 118
    // px from the gradient's centre, so its radius of 120 lets the dark colour arrive just at the
    // lower right rim.
    c.Fill(face, Radial({C.x - 24.0f, C.y - 30.0f}, R * 1.5f, Hex(light), Hex(dark)));
    // A 4 px ring at radius 78 covers 76 to 80, so the rim ends flush with the disc instead of
    // widening it.
    c.Fill(Ring(C, R - 2.0f, 4.0f), Hex(rim, 0.9f));
    // A soft highlight on the upper left gives the disc some volume.
    c.Fill(Ellipse({C.x - 30.0f, C.y - 46.0f}, {26.0f, 14.0f}).Rotated(-0.5f, {C.x - 30.0f, C.y - 46.0f}),
           Hex(0xFFFFFF, 0.35f));
    return c;
}

Canvas Yellow() {
    return Base(0xFFE45C, palette::GOLD, 0xE89400);
}

void Blush(Canvas& c) {
    // Described for the left cheek only; mirroring about `C.x` adds the right one.
    const Shape cheek = Ellipse({C.x - 50.0f, C.y + 22.0f}, {14.0f, 8.0f});
    c.Fill(cheek.Symmetric(C.x), Hex(palette::BLUSH, 0.45f));
}

// A teardrop pointing up, for sweat and tears.
void Drop(Canvas& c, Vec2 at, float size) {
    // `at` is the centre of the round part, not the tip. The triangle's lower corners lie on the
    // circle (0.94² + 0.35² is about 1), so the sides meet it without a step. For size 11 the tip
    // is 25.3 px above `at`.
    const Shape drop = Circle(at, size) | Polygon({{at.x - size * 0.94f, at.y - size * 0.35f},
                                                   {at.x, at.y - size * 2.3f},
                                                   {at.x + size * 0.94f, at.y - size * 0.35f}});
    // The grown shape goes first; the drop then covers all but a 2 px rim.
    c.Fill(drop.Grow(2.0f), Hex(0x1F7FC4));
    c.Fill(drop, Linear({at.x, at.y - size * 2.0f}, Hex(0xA5E4FF), {at.x, at.y + size}, Hex(palette::SKY)));
    c.Fill(Ellipse({at.x - size * 0.35f, at.y - size * 0.2f}, {size * 0.22f, size * 0.35f}), Hex(0xFFFFFF, 0.8f));
}

// Round eyes with whites: they make a face look surprised or scared.
void WideEyes(Canvas& c, float lookX, float lookY) {
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 e{C.x + side * 30.0f, C.y - 8.0f};
        c.Fill(Ellipse(e, {16.0f, 19.0f}), Hex(0xFFFFFF));
        c.Fill(Ellipse(e, {16.0f, 19.0f}).Outline(4.0f), FEATURE);
        // The look offsets move the pupil, not the white. The pupil isn't clipped, so a `lookX`
        // beyond 16 - 7.5 = 8.5 would push it over the edge of the eye.
        c.Fill(Circle({e.x + lookX, e.y + lookY}, 7.5f), FEATURE);
        c.Fill(Circle({e.x + lookX - 2.5f, e.y + lookY - 3.0f}, 2.5f), Hex(0xFFFFFF));
    }
}

// Unlike in `WideEyes`, `lookX` shifts the whole eye. `y` is a canvas coordinate, so callers add
// `C.y` themselves.
void DotEyes(Canvas& c, float y, Vec2 radii, float lookX = 0.0f) {
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 e{C.x + side * 28.0f + lookX, y};
        c.Fill(Ellipse(e, radii), FEATURE);
        // The glint scales with the eye: radii {8, 11} put it 2.4 px left and 4.4 px up, with a
        // radius of 2.56.
        c.Fill(Circle({e.x - radii.x * 0.3f, e.y - radii.y * 0.4f}, radii.x * 0.32f), Hex(0xFFFFFF, 0.85f));
    }
}

Canvas VeryHappy() {
    Canvas c = Yellow();
    for (const float side : {-1.0f, 1.0f}) {
        // With y pointing down, angles between PI and 2 PI run over the top of the circle, which
        // gives eyes squeezed shut by a smile.
        c.Fill(Arc({C.x + side * 30.0f, C.y - 10.0f}, 14.0f, PI + 0.35f, 2.0f * PI - 0.35f, 8.0f), FEATURE);
    }
    Blush(c);
    const Vec2 a{C.x - 50.0f, C.y + 10.0f};
    const Vec2 b{C.x + 50.0f, C.y + 10.0f};
    // The middle point is a control point that pulls the curve down; at 112 px below `C` it lies
    // outside the disc itself.
    const Shape mouth = CurveFill(a, {C.x, C.y + 112.0f}, b).Grow(3.0f);
    c.Fill(mouth, MOUTH);
    // Teeth and tongue are intersected with the mouth, so their own outlines may overshoot it.
    // Both must follow the dark fill or it would hide them.
    c.Fill(mouth & Box({C.x, C.y + 14.0f}, {60.0f, 9.0f}), Hex(0xFFFFFF));
    c.Fill(mouth & Ellipse({C.x, C.y + 66.0f}, {30.0f, 18.0f}), TONGUE);
    return c;
}

Canvas Smug() {
    Canvas c = Yellow();
    // Half-closed eyes: the lower halves of two ovals under straight lids.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 e{C.x + side * 30.0f, C.y - 6.0f};
        // The box begins at `e.y`, so it keeps just the lower half of the oval; the lid line then
        // hides the straight cut.
        c.Fill(Ellipse(e, {13.0f, 15.0f}) & Box({e.x, e.y + 10.0f}, {20.0f, 10.0f}), FEATURE);
        c.Fill(Line({e.x - 16.0f, e.y}, {e.x + 16.0f, e.y}, 6.0f), FEATURE);
    }
    // One brow up, one level: the look of someone who knows better.
    c.Fill(Curve({C.x - 50.0f, C.y - 34.0f}, {C.x - 32.0f, C.y - 50.0f}, {C.x - 12.0f, C.y - 40.0f}, 7.0f), FEATURE);
    c.Fill(Line({C.x + 14.0f, C.y - 32.0f}, {C.x + 48.0f, C.y - 30.0f}, 7.0f), FEATURE);
    // The right end is 16 px higher than the left, which makes the smile lopsided.
    c.Fill(Curve({C.x - 34.0f, C.y + 40.0f}, {C.x + 18.0f, C.y + 52.0f}, {C.x + 42.0f, C.y + 24.0f}, 8.0f), FEATURE);
    return c;
}

Canvas Thinking() {
    Canvas c = Yellow();
    DotEyes(c, C.y - 10.0f, {8.0f, 11.0f}, 6.0f);
    c.Fill(Curve({C.x - 46.0f, C.y - 36.0f}, {C.x - 30.0f, C.y - 54.0f}, {C.x - 12.0f, C.y - 44.0f}, 7.0f), FEATURE);
    c.Fill(Line({C.x + 16.0f, C.y - 34.0f}, {C.x + 46.0f, C.y - 38.0f}, 7.0f), FEATURE);
    c.Fill(Line({C.x - 14.0f, C.y + 36.0f}, {C.x + 30.0f, C.y + 30.0f}, 8.0f), FEATURE);
    // A hand under the chin with the index finger on it.
    const Color skin = Hex(0xFFCF3F);
    const Color line = Hex(0xD98200);
    const Shape palm =
        Box({C.x - 34.0f, C.y + 76.0f}, {24.0f, 16.0f}, 13.0f).Rotated(-0.25f, {C.x - 34.0f, C.y + 76.0f});
    const Shape finger = Line({C.x - 50.0f, C.y + 66.0f}, {C.x - 4.0f, C.y + 48.0f}, 16.0f);
    // Palm and finger are joined before painting. Filled one by one, each would bring its own
    // shadow and rim, and a line would cross the hand where they overlap.
    const Shape hand = palm | finger;
    c.Shadow(hand, {0.0f, 3.0f}, 2.5f, Hex(0x8A5200, 0.35f));
    c.Fill(hand.Grow(3.0f), line);
    c.Fill(hand, skin);
    c.Fill(Curve({C.x - 46.0f, C.y + 80.0f}, {C.x - 34.0f, C.y + 76.0f}, {C.x - 20.0f, C.y + 78.0f}, 3.0f), line);
    return c;
}

Canvas InTrouble() {
    Canvas c = Yellow();
    // Brows that rise towards the middle read as worry.
    c.Fill(Line({C.x - 50.0f, C.y - 30.0f}, {C.x - 18.0f, C.y - 44.0f}, 7.0f), FEATURE);
    c.Fill(Line({C.x + 50.0f, C.y - 30.0f}, {C.x + 18.0f, C.y - 44.0f}, 7.0f), FEATURE);
    WideEyes(c, 0.0f, 2.0f);
    // Clenched teeth.
    const Shape teeth = Box({C.x, C.y + 40.0f}, {36.0f, 13.0f}, 10.0f);
    c.Fill(teeth.Grow(3.0f), FEATURE);
    c.Fill(teeth, Hex(0xFFFFFF));
    // Intersecting with `teeth` stops the lines at the rounded corners.
    c.Fill(Line({C.x - 36.0f, C.y + 40.0f}, {C.x + 36.0f, C.y + 40.0f}, 3.0f) & teeth, FEATURE);
    for (const float x : {-18.0f, 0.0f, 18.0f}) {
        c.Fill(Line({C.x + x, C.y + 28.0f}, {C.x + x, C.y + 52.0f}, 3.0f) & teeth, FEATURE);
    }
    // A sweat drop at the temple, its tip reaching slightly past the disc's edge.
    Drop(c, {C.x + 62.0f, C.y - 34.0f}, 11.0f);
    return c;
}

// Little glyphs standing for curse words, drawn from strokes so no font is needed.
void Symbols(Canvas& c, Vec2 centre) {
    // The row reaches from 48 px left to 44 px right of `centre` and 13 px down at most, so it
    // fits the 112 x 38 bar that `Swearing` paints first. Each glyph is laid out around its own
    // `p`.
    const Color yellow = Hex(palette::WARNING_YELLOW);
    const Color white = Hex(0xFFFFFF);
    const Color red = Hex(0xFF6B5E);
    constexpr float w = 4.0f;
    // #
    Vec2 p{centre.x - 39.0f, centre.y};
    c.Fill(Line({p.x - 3.0f, p.y + 10.0f}, {p.x + 1.0f, p.y - 10.0f}, w) |
               Line({p.x + 5.0f, p.y + 10.0f}, {p.x + 9.0f, p.y - 10.0f}, w) |
               Line({p.x - 6.0f, p.y - 4.0f}, {p.x + 11.0f, p.y - 4.0f}, w) |
               Line({p.x - 7.0f, p.y + 4.0f}, {p.x + 10.0f, p.y + 4.0f}, w),
           yellow);
    // @
    p = {centre.x - 13.0f, centre.y};
    c.Fill(Arc(p, 10.0f, 0.3f, 2.0f * PI - 0.1f, w) | Ring(p, 4.0f, w) |
               Line({p.x + 4.0f, p.y - 4.0f}, {p.x + 4.0f, p.y + 3.0f}, w),
           white);
    // !
    p = {centre.x + 11.0f, centre.y};
    c.Fill(Line({p.x, p.y - 10.0f}, {p.x, p.y + 3.0f}, 5.0f) | Circle({p.x, p.y + 10.0f}, 3.0f), red);
    // %
    p = {centre.x + 34.0f, centre.y};
    c.Fill(Line({p.x - 8.0f, p.y + 10.0f}, {p.x + 8.0f, p.y - 10.0f}, w) | Ring({p.x - 5.0f, p.y - 6.0f}, 3.5f, 3.0f) |
               Ring({p.x + 5.0f, p.y + 6.0f}, 3.5f, 3.0f),
           yellow);
}

Canvas Swearing() {
    Canvas c = Base(0xFF8A50, 0xE53935, 0xB3261E);
    // Angry brows: low in the middle.
    c.Fill(Line({C.x - 54.0f, C.y - 46.0f}, {C.x - 14.0f, C.y - 28.0f}, 9.0f), FEATURE);
    c.Fill(Line({C.x + 54.0f, C.y - 46.0f}, {C.x + 14.0f, C.y - 28.0f}, 9.0f), FEATURE);
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 e{C.x + side * 30.0f, C.y - 12.0f};
        c.Fill(Ellipse(e, {9.0f, 10.0f}) -
                   Line({e.x - side * 20.0f, e.y - 22.0f}, {e.x + side * 20.0f, e.y - 2.0f}, 10.0f),
               FEATURE);
    }
    const Shape bar = Box({C.x, C.y + 38.0f}, {56.0f, 19.0f}, 8.0f);
    c.Shadow(bar, {0.0f, 3.0f}, 2.0f, Hex(0x000000, 0.3f));
    c.Fill(bar, Hex(palette::INK));
    // The centre repeats that of `bar`; move both together.
    Symbols(c, {C.x, C.y + 38.0f});
    return c;
}

Canvas Unhappy() {
    Canvas c = Base(0xFFE07A, 0xF2B01E, 0xD98F00);
    c.Fill(Line({C.x - 48.0f, C.y - 28.0f}, {C.x - 18.0f, C.y - 38.0f}, 7.0f), FEATURE);
    c.Fill(Line({C.x + 48.0f, C.y - 28.0f}, {C.x + 18.0f, C.y - 38.0f}, 7.0f), FEATURE);
    DotEyes(c, C.y - 8.0f, {8.0f, 11.0f});
    // The arc's centre lies below the mouth and its upper part is drawn, so the corners turn down.
    c.Fill(Arc({C.x, C.y + 66.0f}, 30.0f, PI + 0.55f, 2.0f * PI - 0.55f, 8.0f), FEATURE);
    // For size 8 the tip is 18.4 px above the given point, just under the left eye.
    Drop(c, {C.x - 30.0f, C.y + 24.0f}, 8.0f);
    return c;
}

} // namespace

std::vector<Picture> EmojiPictures() {
    // The part before the slash is the output folder and also groups the contact sheet. A new or
    // renamed entry must be matched in the names passed to `--expect`, or the run fails.
    return {
        {"Emoji/THINKING", Thinking},    {"Emoji/SMUG", Smug},         {"Emoji/VERY_HAPPY", VeryHappy},
        {"Emoji/IN_TROUBLE", InTrouble}, {"Emoji/SWEARING", Swearing}, {"Emoji/UNHAPPY", Unhappy},
    };
}

} // namespace genpictures
