// Pictures of the garage and shop screens: icons for upgrades, rewards and prize keys (white glyphs,
// 128 x 128, to be tinted), the donut the garage counts (coloured, like the coin), a burst of rays to put
// behind a new reward, and the patrol car in each of its paint jobs (256 x 192, side view, nose right).

#include <cmath>

#include "Palette.h"
#include "Pictures.h"

namespace genpictures {
namespace {

// Boxes below are given as centre and half extents, with y growing downwards, so {64, 58} with
// {48, 36} covers x 16 to 112 and y 22 to 94.
constexpr int SIZE = ICON_SIZE;

Canvas Video() {
    // A screen with a play mark: the rewarded advert.
    const Shape screen = Box({64.0f, 58.0f}, {48.0f, 36.0f}, 12.0f);
    // The two feet start at y 92, two pixels inside the screen's lower edge at 94, so the union
    // leaves no gap.
    Canvas c = Glyph(screen | Box({46.0f, 102.0f}, {6.0f, 10.0f}, 3.0f) | Box({82.0f, 102.0f}, {6.0f, 10.0f}, 3.0f));
    c.Erase(Polygon({{54.0f, 40.0f}, {84.0f, 58.0f}, {54.0f, 76.0f}}).Grow(3.0f));
    return c;
}

// Returns a Shape, not a Canvas, so the picture table has to pass it through Glyph itself.
Shape KeyShape() {
    const Shape bow = Ring({36.0f, 64.0f}, 20.0f, 15.0f);
    const Shape shaft = Box({80.0f, 64.0f}, {30.0f, 7.5f}, 3.0f);
    // Both teeth begin at y 68, above the shaft's lower edge at 71.5, which keeps them attached.
    const Shape teeth = Box({96.0f, 78.0f}, {6.0f, 10.0f}, 2.0f) | Box({110.0f, 76.0f}, {5.0f, 8.0f}, 2.0f);
    return bow | shaft | teeth;
}

Canvas Lock() {
    // With y pointing down, PI to 2 * PI is the upper half circle. It ends at y 52, so the two
    // lines carry the shackle on to 66, past the body's top at 58.
    Canvas c = Glyph(Arc({64.0f, 52.0f}, 24.0f, PI, 2.0f * PI, 13.0f) | Line({40.0f, 52.0f}, {40.0f, 66.0f}, 13.0f) |
                     Line({88.0f, 52.0f}, {88.0f, 66.0f}, 13.0f) | Box({64.0f, 86.0f}, {38.0f, 28.0f}, 9.0f));
    c.Erase(Circle({64.0f, 80.0f}, 8.0f) | Box({64.0f, 94.0f}, {4.0f, 10.0f}, 2.0f));
    return c;
}

Canvas PaintRoller() {
    // A paint roller.
    Canvas c =
        Glyph(Box({58.0f, 32.0f}, {42.0f, 15.0f}, 8.0f) |
              Polyline({{100.0f, 32.0f}, {110.0f, 32.0f}, {110.0f, 58.0f}, {64.0f, 66.0f}, {64.0f, 80.0f}}, 8.0f) |
              Box({64.0f, 100.0f}, {10.0f, 20.0f}, 5.0f));
    c.Erase(Line({30.0f, 32.0f}, {86.0f, 32.0f}, 3.0f));
    return c;
}

Canvas Trophy() {
    const Shape cup =
        Polygon({{34.0f, 18.0f}, {94.0f, 18.0f}, {90.0f, 50.0f}, {64.0f, 70.0f}, {38.0f, 50.0f}}).Grow(4.0f);
    const Shape handles = Arc({32.0f, 38.0f}, 14.0f, PI * 0.5f, PI * 1.5f, 8.0f) |
                          Arc({96.0f, 38.0f}, 14.0f, -PI * 0.5f, PI * 0.5f, 8.0f);
    const Shape stand = Box({64.0f, 82.0f}, {7.0f, 12.0f}) | Box({64.0f, 96.0f}, {18.0f, 5.0f}, 2.0f) |
                        Box({64.0f, 108.0f}, {28.0f, 8.0f}, 4.0f);
    // The parts must be joined before the star is erased, because the erase cuts through whatever
    // is already on the canvas.
    Canvas c = Glyph(cup | handles | stand);
    c.Erase(Star({64.0f, 40.0f}, 13.0f, 5.5f, 5));
    return c;
}

Canvas Upgrade() {
    return Glyph(Polyline({{28.0f, 66.0f}, {64.0f, 30.0f}, {100.0f, 66.0f}}, 18.0f) |
                 Polyline({{28.0f, 100.0f}, {64.0f, 64.0f}, {100.0f, 100.0f}}, 18.0f));
}

// The bite is taken out of the moon before the stars are added. Both star centres lie inside the
// biting circle, so subtracting it last would cut them away.
Canvas Moon() {
    // Earnings while away: a crescent and two stars.
    Canvas c = Glyph((Circle({58.0f, 68.0f}, 42.0f) - Circle({82.0f, 52.0f}, 36.0f)) |
                     Star({96.0f, 84.0f}, 12.0f, 5.0f, 4) | Star({104.0f, 30.0f}, 9.0f, 3.5f, 4));
    return c;
}

Canvas Gift() {
    const Shape body = Box({64.0f, 84.0f}, {40.0f, 30.0f}, 6.0f);
    const Shape lid = Box({64.0f, 46.0f}, {48.0f, 12.0f}, 6.0f);
    const Shape bow = Ellipse({50.0f, 26.0f}, {16.0f, 9.0f}).Rotated(0.5f, {50.0f, 26.0f}) |
                      Ellipse({78.0f, 26.0f}, {16.0f, 9.0f}).Rotated(-0.5f, {78.0f, 26.0f});
    Canvas c = Glyph(body | lid | bow);
    // The ribbon is a gap, not a colour, since a glyph has only one. The flat band, y 56 to 62,
    // covers the joint where the lid ends at 58, and is wider than the lid so it cuts through both
    // sides.
    c.Erase(Box({64.0f, 78.0f}, {6.0f, 40.0f}) | Box({64.0f, 59.0f}, {50.0f, 3.0f}));
    c.Erase(Ellipse({50.0f, 26.0f}, {7.0f, 3.0f}).Rotated(0.5f, {50.0f, 26.0f}) |
            Ellipse({78.0f, 26.0f}, {7.0f, 3.0f}).Rotated(-0.5f, {78.0f, 26.0f}));
    return c;
}

Canvas Donut() {
    Canvas c(SIZE, SIZE);
    const Vec2 centre{64.0f, 66.0f};
    const Shape dough = Circle(centre, 52.0f) - Circle(centre, 17.0f);
    c.Shadow(dough, {0.0f, 4.0f}, 3.0f, Hex(palette::INK, 0.3f));
    c.Fill(dough, Linear({0.0f, 14.0f}, Hex(0xF2B56B), {0.0f, 118.0f}, Hex(0xC97B32)));
    // Frosting with a wavy edge.
    std::vector<Vec2> edge;
    for (int i = 0; i < 48; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / 48.0f;
        // The radius runs from 40.5 to 47.5. A whole number of waves, seven, lets the last point
        // meet the first without a jump. With the centre raised by 3, the frosting reaches at most
        // 50.5 from the dough's centre, inside its radius of 52.
        const float r = 44.0f + 3.5f * std::sin(a * 7.0f);
        edge.push_back(Vec2{centre.x, centre.y - 3.0f} + Vec2{std::cos(a), std::sin(a)} * r);
    }
    // The hole is wider than the dough's, so a rim of dough shows: even with the shift of 3, at
    // least 22 - 3 - 17 = 2 pixels remain.
    const Shape frosting = Polygon(edge) - Circle({centre.x, centre.y - 3.0f}, 22.0f);
    c.Fill(frosting, Linear({0.0f, 20.0f}, Hex(0xFF9CCB), {0.0f, 110.0f}, Hex(0xF0609E)));
    c.Fill(Circle({centre.x, centre.y - 3.0f}, 22.0f).Outline(3.0f) & frosting.Grow(2.0f), Hex(0xD94C8A));
    const uint32_t sprinkles[5] = {palette::PAPER, palette::SKY, palette::WARNING_YELLOW, palette::GOOD_GREEN,
                                   palette::POLICE_BLUE};
    for (int i = 0; i < 14; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / 14.0f + 0.2f;
        // Two alternating rings stagger the sprinkles. The count is even, so the last (39) and the
        // first (33) differ as well.
        const float r = (i % 2 == 0) ? 33.0f : 39.0f;
        const Vec2 p = Vec2{centre.x, centre.y - 3.0f} + Vec2{std::cos(a), std::sin(a)} * r;
        const Vec2 d = Rotate(Vec2{5.0f, 0.0f}, a * 2.3f);
        c.Fill(Line(p - d, p + d, 4.0f), Hex(sprinkles[i % 5]));
    }
    c.Fill(Ellipse({44.0f, 34.0f}, {12.0f, 5.0f}).Rotated(-0.6f, {44.0f, 34.0f}), Hex(0xFFFFFF, 0.5f));
    return c;
}

Canvas Burst() {
    // Rays for behind a new reward; white, fading outwards, to be tinted.
    Canvas c(256, 256);
    const Vec2 m{128.0f, 128.0f};
    // The first ray seeds the union, which is why the loop starts at 1.
    Shape rays = Wedge(m, 126.0f, 0.0f, 0.24f);
    for (int i = 1; i < 14; ++i) {
        // Rays are about 0.449 radians apart and 0.24 wide, leaving gaps of about 0.209. More or
        // wider rays would close them.
        const float a = 2.0f * PI * static_cast<float>(i) / 14.0f;
        rays = rays | Wedge(m, 126.0f, a, a + 0.24f);
    }
    // All rays are filled as one shape, so the translucent white is not laid down repeatedly where
    // they meet in the middle. It reaches zero at the tips, which leaves no hard edge.
    c.Fill(rays, Radial(m, 126.0f, Hex(0xFFFFFF, 0.95f), Hex(0xFFFFFF, 0.0f)));
    c.Fill(Circle(m, 70.0f), Radial(m, 70.0f, Hex(0xFFFFFF, 0.9f), Hex(0xFFFFFF, 0.0f)));
    return c;
}

// Colours of one paint job as 0xRRGGBB; the shading, window pillar and door seam are derived from
// the body colour.
struct Livery {
    uint32_t body;
    uint32_t stripe;
};

// The patrol car from the side, on its own shadow, nose to the right.
Canvas PaintJob(const Livery& paint) {
    Canvas c(256, 192);
    const Color body = Hex(paint.body);
    // Height where cabin meets hull. The roof, light bar and wheels use fixed heights, so changing
    // this alone does not move them.
    const float top = 96.0f;
    c.Shadow(Ellipse({128.0f, 160.0f}, {110.0f, 8.0f}), {0.0f, 0.0f}, 4.0f, Hex(0x000000, 0.4f));
    const Shape cabin = Polygon({{64.0f, top}, {92.0f, 62.0f}, {166.0f, 62.0f}, {196.0f, top}}).Grow(6.0f);
    const Shape hull = Box({128.0f, (top + 150.0f) * 0.5f}, {108.0f, (150.0f - top) * 0.5f}, 16.0f);
    // Filling cabin and hull together gives one continuous gradient with no seam between them.
    c.Fill(cabin | hull, Linear({0.0f, 50.0f}, Lighter(body, 0.25f), {0.0f, 150.0f}, Darker(body, 0.18f)));
    // The cabin was grown by 6, so shrinking it by 9 puts the glass 3 inside the original outline,
    // roughly y 65 to 93, with a frame of body paint around it.
    c.Fill(cabin.Grow(-9.0f) & Box({128.0f, top - 18.0f}, {120.0f, 24.0f}),
           Linear({0.0f, 56.0f}, Hex(0x9FD4F5), {0.0f, top}, Hex(0x3E6FB0)));
    // The pillar goes on after the glass to divide it, and is clipped to the cabin so its ends
    // cannot stick out above the roof.
    c.Fill(Line({126.0f, 56.0f}, {126.0f, top}, 8.0f) & cabin, Lighter(body, 0.1f));
    // The light bar on the roof.
    c.Fill(Box({128.0f, 52.0f}, {30.0f, 4.0f}, 2.0f), Hex(0x2A2D36));
    // Red covers x 100 to 128 and blue 128 to 156, so the lamps meet in the middle of the bar.
    c.Fill(Box({114.0f, 44.0f}, {14.0f, 6.0f}, 3.0f), Hex(palette::SIREN_RED));
    c.Fill(Box({142.0f, 44.0f}, {14.0f, 6.0f}, 3.0f), Hex(palette::POLICE_BLUE));
    c.Fill(Box({110.0f, 42.0f}, {6.0f, 2.0f}, 1.0f) | Box({138.0f, 42.0f}, {6.0f, 2.0f}, 1.0f), Hex(0xFFFFFF, 0.6f));
    // The livery: a stripe along the side and a star on the door.
    c.Fill(Box({128.0f, top + 22.0f}, {106.0f, 7.0f}, 3.0f) & hull, Hex(paint.stripe));
    c.Fill(Star({150.0f, top + 22.0f}, 12.0f, 5.0f, 5).Grow(1.0f), Hex(palette::GOLD));
    c.Fill(Line({128.0f, top + 4.0f}, {128.0f, 146.0f}, 2.0f), Darker(body, 0.35f));
    // The headlight reaches x 243, beyond the hull's edge at 236, so it shows in the outline.
    c.Fill(Box({238.0f, top + 12.0f}, {5.0f, 6.0f}, 2.0f), Hex(0xFFF3B0));
    c.Fill(Box({18.0f, top + 12.0f}, {4.0f, 6.0f}, 2.0f), Hex(palette::SIREN_RED));
    c.Fill(Box({128.0f, 146.0f}, {110.0f, 5.0f}, 4.0f), Hex(0x2A2D36));
    // Tyre, rim and hub go from largest to smallest, as each fill covers the one before; they also
    // follow the sill, which would otherwise cross the wheels.
    for (const float x : {66.0f, 192.0f}) {
        c.Fill(Circle({x, 148.0f}, 23.0f), Hex(0x22252E));
        c.Fill(Circle({x, 148.0f}, 11.0f), Hex(0xC9CFDB));
        c.Fill(Circle({x, 148.0f}, 4.0f), Hex(0x777F90));
    }
    c.Fill(Ellipse({100.0f, 110.0f}, {40.0f, 4.0f}), Hex(0xFFFFFF, 0.25f));
    return c;
}

} // namespace

// Pairs each picture's name with a function that draws it. Captureless lambdas adapt the cases
// that need an argument or a Glyph call, so a new paint job takes only another entry with two
// colours.
std::vector<Picture> ProgressionPictures() {
    return {
        {"Icons/Video", Video},
        {"Icons/Key", [] { return Glyph(KeyShape()); }},
        {"Icons/Lock", Lock},
        {"Icons/Paint", PaintRoller},
        {"Icons/Trophy", Trophy},
        {"Icons/Upgrade", Upgrade},
        {"Icons/Moon", Moon},
        {"Icons/Gift", Gift},
        {"Icons/Donut", Donut},
        {"UI/Burst", Burst},
        {"PaintJobs/Classic",
         [] {
             return PaintJob({0xF2F3F5, palette::POLICE_BLUE});
         }},
        {"PaintJobs/Midnight",
         [] {
             return PaintJob({0x262B3B, 0x3A8BFF});
         }},
        {"PaintJobs/Sunset",
         [] {
             return PaintJob({palette::MEDIUM_AMBER, 0xFFE08A});
         }},
        {"PaintJobs/Forest",
         [] {
             return PaintJob({0x2E8B57, 0xF2F3F5});
         }},
        {"PaintJobs/Candy",
         [] {
             return PaintJob({0xFF7AB8, palette::PAPER});
         }},
    };
}

} // namespace genpictures
