// Icons (128 x 128): white glyphs on transparent so the interface can tint them, with strokes of
// at least 9 px so they still read at 32 px. Coin and Badge are coloured (a tinted coin makes no sense);
// Hand is white with a dark outline so it shows over any screen. Directions: Arrow points right
// (angle 0), Car faces up (its front is the top edge).

#include <cmath>

#include "Palette.h"
#include "Pictures.h"

namespace genpictures {

// Builds the interface icons from joined and subtracted shapes. The usual path is to compose a
// `Shape`, let `Glyph` paint it white on a transparent canvas, then erase details, which become
// real holes that stay see-through under a tint. `Coin`, `Badge` and `Hand` skip `Glyph` and layer
// several colours on a canvas of their own. `IconPictures` ties names to these recipes, which run
// later and share nothing but constants. `Glyph` sits outside the unnamed namespace because
// `Pictures.h` declares it for other users.
Canvas Glyph(const Shape& shape) {
    Canvas c(ICON_SIZE, ICON_SIZE);
    c.Fill(shape, Hex(palette::PAPER));
    return c;
}

namespace {

constexpr int SIZE = ICON_SIZE;
// Strokes added after `Glyph` use this colour; it has to equal the one `Glyph` paints with, or a
// tinted icon would show two tones.
const Color WHITE = Hex(palette::PAPER);

// Shared by both sound icons. It ends at about x = 63, leaving the right half free for waves or a
// cross.
Shape Speaker() {
    return Polygon({{20.0f, 50.0f}, {38.0f, 50.0f}, {60.0f, 30.0f}, {60.0f, 98.0f}, {38.0f, 78.0f}, {20.0f, 78.0f}})
        .Grow(3.0f);
}

Shape Notes() {
    const Shape heads = Ellipse({40.0f, 92.0f}, {15.0f, 11.0f}).Rotated(-0.4f, {40.0f, 92.0f}) |
                        Ellipse({88.0f, 82.0f}, {15.0f, 11.0f}).Rotated(-0.4f, {88.0f, 82.0f});
    // The 8 px stems cover x 48 to 56 and 96 to 104, so their outer sides line up with the ends of
    // the beam.
    const Shape stems = Line({52.0f, 90.0f}, {52.0f, 34.0f}, 8.0f) | Line({100.0f, 80.0f}, {100.0f, 24.0f}, 8.0f);
    const Shape beam = Polygon({{48.0f, 30.0f}, {104.0f, 16.0f}, {104.0f, 34.0f}, {48.0f, 48.0f}});
    return heads | stems | beam;
}

Shape Phone() {
    // The screen is a hole, not a second colour. Its centre is 4 px higher than the body's, which
    // leaves a wider strip at the bottom of the phone.
    return Box({64.0f, 64.0f}, {21.0f, 36.0f}, 8.0f) - Box({64.0f, 60.0f}, {13.0f, 25.0f}, 2.0f);
}

// The "off" variants: a slash with a transparent gap either side so it stays clear of the glyph.
Canvas Slashed(const Shape& glyph) {
    Canvas c = Glyph(glyph);
    const Vec2 a{22.0f, 18.0f};
    const Vec2 b{106.0f, 110.0f};
    // Erase first, then draw. The 26 px cut under the 10 px stroke leaves 8 px clear on each side;
    // in the other order the slash itself would vanish.
    c.Erase(Line(a, b, 26.0f));
    c.Fill(Line(a, b, 10.0f), WHITE);
    return c;
}

Canvas Scan() {
    // A speed gun with its beam.
    const Shape body = Box({46.0f, 50.0f}, {32.0f, 16.0f}, 9.0f);
    // The pivot lies on the lower edge of the body (50 + 16 = 66), so the handle tilts without
    // coming loose from it.
    const Shape handle = Box({38.0f, 80.0f}, {10.0f, 24.0f}, 7.0f).Rotated(0.28f, {38.0f, 66.0f});
    Canvas c = Glyph(body | handle | Box({80.0f, 50.0f}, {6.0f, 11.0f}, 3.0f));
    c.Erase(Box({36.0f, 50.0f}, {13.0f, 6.0f}, 3.0f));
    // The arcs share a centre just in front of the muzzle, which ends at x = 86, and open 0.7 rad
    // to either side of straight right.
    for (const float r : {14.0f, 28.0f}) {
        c.Fill(Arc({88.0f, 50.0f}, r, -0.7f, 0.7f, 8.0f), WHITE);
    }
    return c;
}

Canvas PullOver() {
    // A roof light flashing.
    const Vec2 centre{64.0f, 82.0f};
    // The circle is cut at its centre line to give the round top, and the second box squares off
    // the sides below. The dome ends at y = 82 and the base starts at 84, so a thin slit keeps
    // them apart.
    const Shape dome =
        (Circle(centre, 28.0f) & Box({64.0f, 66.0f}, {30.0f, 16.0f})) | Box({64.0f, 74.0f}, {28.0f, 8.0f});
    const Shape base = Box({64.0f, 94.0f}, {42.0f, 10.0f}, 5.0f);
    Canvas c = Glyph(dome | base);
    c.Erase(Arc(centre, 17.0f, PI + 0.5f, PI + 1.2f, 6.0f));
    // Five rays: up, 0.8 rad to each side of up, left and right. Each runs from 40 to 54 px away
    // from (64, 66), clear of the dome.
    for (const float a : {-PI * 0.5f, -PI * 0.5f - 0.8f, -PI * 0.5f + 0.8f, PI, 0.0f}) {
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 from = Vec2{64.0f, 66.0f} + dir * 40.0f;
        const Vec2 to = Vec2{64.0f, 66.0f} + dir * 54.0f;
        c.Fill(Line(from, to, 9.0f), WHITE);
    }
    return c;
}

Canvas Spikes() {
    Shape strip = Box({64.0f, 96.0f}, {54.0f, 9.0f}, 4.0f);
    for (int i = 0; i < 5; ++i) {
        // Spikes stand at x = 22, 43, 64, 85 and 106. Each is 18 px wide and grows by 1.5 px per
        // side, which makes 21, the spacing, so the feet just touch. They reach into the strip,
        // whose top is at y = 87.
        const float x = 22.0f + 21.0f * static_cast<float>(i);
        strip = strip | Polygon({{x - 9.0f, 90.0f}, {x, 40.0f}, {x + 9.0f, 90.0f}}).Grow(1.5f);
    }
    Canvas c = Glyph(strip);
    c.Erase(Line({20.0f, 96.0f}, {108.0f, 96.0f}, 3.0f));
    return c;
}

Shape OpenHand() {
    Shape hand = Box({66.0f, 82.0f}, {28.0f, 28.0f}, 16.0f);
    const float tips[4] = {34.0f, 22.0f, 24.0f, 36.0f};
    for (int i = 0; i < 4; ++i) {
        // Fingers start 14.5 px apart and are 13 px wide. The tips fan out by -4.5, -1.5, 1.5 and
        // 4.5 px, and a smaller entry in `tips` means a longer finger.
        const float x = 46.0f + 14.5f * static_cast<float>(i);
        hand = hand | Line({x, 80.0f}, {x + (static_cast<float>(i) - 1.5f) * 3.0f, tips[i]}, 13.0f);
    }
    return hand | Line({44.0f, 92.0f}, {22.0f, 66.0f}, 14.0f);
}

Canvas LetGo() {
    Canvas c(SIZE, SIZE);
    const Shape hand = OpenHand();
    c.Fill(hand, WHITE);
    // Gaps between the fingers so they read as fingers, not a mitten.
    for (int i = 0; i < 3; ++i) {
        // These numbers follow from `OpenHand`: 53.25 is halfway between the fingers at 46 and
        // 60.5, and the lean of -3, 0 or 3 is the mean of the two neighbours' leans. Change the
        // finger layout and the gaps must move with it.
        const float x = 53.25f + 14.5f * static_cast<float>(i);
        c.Erase(Line({x + (static_cast<float>(i) - 1.0f) * 3.0f, 40.0f}, {x, 66.0f}, 2.5f));
    }
    return c;
}

Canvas Fine() {
    // A ticket with a torn edge.
    std::vector<Vec2> pts = {{28.0f, 14.0f}, {100.0f, 14.0f}, {100.0f, 108.0f}};
    // Walks the torn edge from right to left in 12 px teeth. The last pass has x = 40 and ends at
    // (28, 108), straight below the first point, so the polygon closes with a vertical side.
    for (int i = 0; i < 6; ++i) {
        const float x = 100.0f - 12.0f * static_cast<float>(i);
        pts.push_back({x - 6.0f, 116.0f});
        pts.push_back({x - 12.0f, 108.0f});
    }
    Canvas c = Glyph(Polygon(pts).Grow(2.0f));
    c.Erase(Line({42.0f, 34.0f}, {86.0f, 34.0f}, 8.0f));
    c.Erase(Line({42.0f, 52.0f}, {86.0f, 52.0f}, 6.0f));
    c.Erase(Line({42.0f, 66.0f}, {70.0f, 66.0f}, 6.0f));
    c.Erase(Ring({80.0f, 88.0f}, 9.0f, 5.0f));
    return c;
}

Canvas Arrest() {
    const Shape cuffs = Ring({36.0f, 84.0f}, 22.0f, 12.0f) | Ring({92.0f, 84.0f}, 22.0f, 12.0f) |
                        Box({36.0f, 58.0f}, {9.0f, 7.0f}, 3.0f) | Box({92.0f, 58.0f}, {9.0f, 7.0f}, 3.0f);
    // `Outline` turns each oval into a hollow link. The two links tilt by opposite angles to
    // mirror each other about x = 64.
    const Shape chain = Ellipse({52.0f, 44.0f}, {12.0f, 7.0f}).Outline(6.0f).Rotated(-0.45f, {52.0f, 44.0f}) |
                        Ellipse({76.0f, 44.0f}, {12.0f, 7.0f}).Outline(6.0f).Rotated(0.45f, {76.0f, 44.0f});
    return Glyph(cuffs | chain);
}

Canvas Coin() {
    Canvas c(SIZE, SIZE);
    const Vec2 centre{64.0f, 62.0f};
    const Shape disc = Circle(centre, 54.0f);
    c.Shadow(disc, {0.0f, 4.0f}, 3.0f, Hex(palette::INK, 0.3f));
    // A dark disc of radius 54 under a bright one of 50 leaves a 4 px edge.
    c.Fill(disc, Hex(0xD98200));
    c.Fill(Circle(centre, 50.0f), Linear({40.0f, 12.0f}, Hex(0xFFE066), {88.0f, 112.0f}, Hex(palette::GOLD)));
    c.Fill(Ring(centre, 40.0f, 4.0f), Hex(0xE39A00));
    const Shape star = Star(centre, 26.0f, 11.0f, 5).Grow(2.0f);
    // The dark copy, moved 2.5 px down, shows only beneath the star and makes it look raised.
    c.Fill(star.Moved({0.0f, 2.5f}), Hex(0xC77700));
    c.Fill(star, Hex(0xFFF1A8));
    c.Fill(Ellipse({44.0f, 34.0f}, {14.0f, 7.0f}).Rotated(-0.6f, {44.0f, 34.0f}), Hex(0xFFFFFF, 0.45f));
    return c;
}

Canvas Gear() {
    const Vec2 centre{64.0f, 64.0f};
    Shape gear = Circle(centre, 38.0f);
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / 8.0f;
        // Each tooth is built on the right and turned about the centre in steps of 45 degrees. It
        // spans radius 34 to 54, so its root lies inside the disc of 38 and no gap opens.
        gear = gear | Box({centre.x + 44.0f, centre.y}, {10.0f, 10.0f}, 3.0f).Rotated(a, centre);
    }
    // The hole is cut after the teeth are joined, so nothing can fill it again.
    return Glyph(gear - Circle(centre, 16.0f));
}

Canvas SoundOn() {
    Canvas c = Glyph(Speaker());
    // With 9 px strokes the waves cover radius 13.5 to 22.5 and 29.5 to 38.5, leaving 7 px between
    // them.
    for (const float r : {18.0f, 34.0f}) {
        c.Fill(Arc({64.0f, 64.0f}, r, -0.8f, 0.8f, 9.0f), WHITE);
    }
    return c;
}

Canvas SoundOff() {
    // The cross stands beside the speaker, so unlike `Slashed` it needs no erased gap.
    return Glyph(Speaker() | Line({80.0f, 50.0f}, {106.0f, 78.0f}, 10.0f) |
                 Line({106.0f, 50.0f}, {80.0f, 78.0f}, 10.0f));
}

Shape Buzz(float side) {
    // `side` is -1 for left and 1 for right. It also multiplies the zigzag, so both lines bulge
    // away from the phone.
    const float x = 64.0f + side * 34.0f;
    return Polyline({{x, 34.0f},
                     {x + side * 8.0f, 46.0f},
                     {x, 58.0f},
                     {x + side * 8.0f, 70.0f},
                     {x, 82.0f},
                     {x + side * 8.0f, 94.0f}},
                    7.0f);
}

Canvas Check() {
    return Glyph(Polyline({{22.0f, 66.0f}, {50.0f, 94.0f}, {106.0f, 36.0f}}, 18.0f));
}

// A chevron pointing along (dx, dy): up, down, left or right.
Canvas Chevron(float dx, float dy) {
    const Vec2 c{64.0f, 64.0f};
    const Vec2 tip{c.x + dx * 22.0f, c.y + dy * 22.0f};
    // `side` is (dx, dy) turned by a right angle. For up, (0, -1), the tip is (64, 42) and the
    // arms end at (100, 82) and (28, 82). The direction must have length 1, since a longer one
    // would enlarge the chevron.
    const Vec2 side{-dy, dx};
    const Vec2 a{c.x - dx * 18.0f + side.x * 36.0f, c.y - dy * 18.0f + side.y * 36.0f};
    const Vec2 b{c.x - dx * 18.0f - side.x * 36.0f, c.y - dy * 18.0f - side.y * 36.0f};
    return Glyph(Polyline({a, tip, b}, 18.0f));
}

// The debug menu's button: a beetle seen from above, with feelers and six legs.
Canvas Bug() {
    const Shape body = Ellipse({64.0f, 74.0f}, {26.0f, 34.0f});
    const Shape head = Circle({64.0f, 34.0f}, 15.0f);
    Shape legs = Line({40.0f, 60.0f}, {18.0f, 50.0f}, 7.0f) | Line({38.0f, 78.0f}, {16.0f, 80.0f}, 7.0f) |
                 Line({42.0f, 96.0f}, {22.0f, 110.0f}, 7.0f);
    // Three legs are drawn on the left and mirrored about the icon's middle.
    legs = legs.Symmetric(64.0f);
    const Shape feelers = (Line({56.0f, 24.0f}, {44.0f, 8.0f}, 6.0f)).Symmetric(64.0f);
    Canvas c = Glyph(body | head | legs | feelers);
    c.Erase(Line({64.0f, 46.0f}, {64.0f, 106.0f}, 4.0f));
    return c;
}

Canvas Cross(float width) {
    return Glyph(Line({32.0f, 32.0f}, {96.0f, 96.0f}, width) | Line({96.0f, 32.0f}, {32.0f, 96.0f}, width));
}

Canvas Hand() {
    // A pointing hand for the tutorials: white with a dark outline so it shows over anything.
    const Shape finger = Line({56.0f, 20.0f}, {56.0f, 70.0f}, 20.0f);
    const Shape palm = Box({70.0f, 88.0f}, {30.0f, 26.0f}, 17.0f);
    const Shape knuckles = Line({74.0f, 66.0f}, {74.0f, 74.0f}, 18.0f) | Line({90.0f, 70.0f}, {90.0f, 78.0f}, 17.0f);
    const Shape thumb = Line({44.0f, 92.0f}, {28.0f, 70.0f}, 17.0f);
    const Shape hand = finger | palm | knuckles | thumb;
    Canvas c(SIZE, SIZE);
    c.Shadow(hand, {2.0f, 4.0f}, 3.0f, Hex(palette::INK, 0.35f));
    // The outline is the whole hand grown by 4 px. Because the parts were joined first, no dark
    // line runs across the palm.
    c.Fill(hand.Grow(4.0f), Hex(palette::INK));
    c.Fill(hand, WHITE);
    // The white fill merges the fingers, so short dark strokes where they meet, at x = 66 and 82,
    // separate them again.
    c.Fill(Line({66.0f, 62.0f}, {66.0f, 76.0f}, 3.0f), Hex(palette::INK, 0.8f));
    c.Fill(Line({82.0f, 66.0f}, {82.0f, 80.0f}, 3.0f), Hex(palette::INK, 0.8f));
    c.Fill(Curve({42.0f, 84.0f}, {48.0f, 90.0f}, {46.0f, 100.0f}, 3.0f), Hex(palette::INK, 0.8f));
    return c;
}

Shape RoundStar() {
    // The filled and the empty star both start here, so a change to the shape reaches both.
    // Growing by 5 px softens the points.
    return Star({64.0f, 68.0f}, 50.0f, 22.0f, 5).Grow(5.0f);
}

Canvas Arrow() {
    const Shape head = Polygon({{62.0f, 26.0f}, {104.0f, 64.0f}, {62.0f, 102.0f}}).Grow(5.0f);
    // The shaft runs to x = 66, 4 px into the head, so the two join without a seam.
    const Shape shaft = Box({42.0f, 64.0f}, {24.0f, 14.0f}, 5.0f);
    return Glyph(head | shaft);
}

Canvas Car() {
    const Shape body = Box({64.0f, 64.0f}, {27.0f, 52.0f}, 18.0f);
    // The wheels start at x = 31 and the body at 37, so 6 px stick out on each side.
    const Shape wheels = Box({36.0f, 38.0f}, {5.0f, 11.0f}, 3.0f).Symmetric(64.0f) |
                         Box({36.0f, 92.0f}, {5.0f, 11.0f}, 3.0f).Symmetric(64.0f);
    Canvas c = Glyph(body | wheels);
    // The larger window near the top edge marks the front; keep it there, since the car has to
    // face up.
    c.Erase(Polygon({{44.0f, 50.0f}, {84.0f, 50.0f}, {79.0f, 36.0f}, {49.0f, 36.0f}}).Grow(2.0f));
    c.Erase(Polygon({{46.0f, 94.0f}, {82.0f, 94.0f}, {78.0f, 102.0f}, {50.0f, 102.0f}}).Grow(1.5f));
    c.Erase(Line({38.0f, 62.0f}, {38.0f, 84.0f}, 4.0f).Symmetric(64.0f));
    return c;
}

Shape Shield(float grow) {
    std::vector<Vec2> pts = {{24.0f, 24.0f}, {44.0f, 16.0f},  {64.0f, 22.0f},
                             {84.0f, 16.0f}, {104.0f, 24.0f}, {104.0f, 62.0f}};
    // Continues from the right side down to the point at (64, 114); the second curve climbs to
    // (24, 62), and closing the polygon adds the left side.
    for (const Vec2& p : SampleCurve({104.0f, 62.0f}, {102.0f, 96.0f}, {64.0f, 114.0f}, 16)) {
        pts.push_back(p);
    }
    for (const Vec2& p : SampleCurve({64.0f, 114.0f}, {26.0f, 96.0f}, {24.0f, 62.0f}, 16)) {
        pts.push_back(p);
    }
    return Polygon(pts).Grow(grow);
}

Canvas Badge() {
    Canvas c(SIZE, SIZE);
    const Shape outer = Shield(5.0f);
    c.Shadow(outer, {0.0f, 4.0f}, 3.0f, Hex(palette::INK, 0.3f));
    c.Fill(outer, Hex(0xC77700));
    // The same outline grown by 5 and then by 2 leaves an even 3 px border, which scaling would
    // not give.
    c.Fill(Shield(2.0f), Linear({40.0f, 14.0f}, Hex(0xFFE066), {90.0f, 116.0f}, Hex(palette::GOLD)));
    const Shape inner = Shield(0.0f).Scaled(0.72f, {64.0f, 62.0f});
    c.Fill(inner, Linear({64.0f, 30.0f}, Hex(palette::POLICE_BLUE), {64.0f, 100.0f}, Hex(palette::POLICE_NAVY)));
    const Shape star = Star({64.0f, 62.0f}, 22.0f, 9.5f, 5).Grow(1.5f);
    c.Fill(star.Moved({0.0f, 2.0f}), Hex(0x0A1A4A, 0.6f));
    c.Fill(star, Hex(0xFFE066));
    return c;
}

Canvas Clock() {
    const Vec2 centre{64.0f, 70.0f};
    // The crown ends at y = 22 and the ring starts at 24; the short line from 20 to 30 bridges
    // them.
    return Glyph(Ring(centre, 40.0f, 12.0f) | Box({64.0f, 16.0f}, {12.0f, 6.0f}, 3.0f) |
                 Line({64.0f, 20.0f}, {64.0f, 30.0f}, 8.0f) | Line(centre, {64.0f, 46.0f}, 9.0f) |
                 Line(centre, {84.0f, 78.0f}, 9.0f) | Line({96.0f, 30.0f}, {104.0f, 38.0f}, 8.0f));
}

Canvas Radio() {
    // A hand-held radio, the dispatcher's line.
    Canvas c = Glyph(Box({60.0f, 76.0f}, {28.0f, 40.0f}, 10.0f) | Line({78.0f, 40.0f}, {78.0f, 10.0f}, 9.0f));
    c.Erase(Box({60.0f, 58.0f}, {16.0f, 9.0f}, 3.0f));
    for (const float y : {82.0f, 94.0f, 104.0f}) {
        c.Erase(Line({46.0f, y}, {74.0f, y}, 5.0f));
    }
    return c;
}

} // namespace

std::vector<Picture> IconPictures() {
    // A recipe takes no arguments, so functions that need a shape, width or direction are wrapped
    // in lambdas. The order here is the order on the contact sheet.
    return {
        {"Icons/Scan", Scan},
        {"Icons/PullOver", PullOver},
        {"Icons/Spikes", Spikes},
        {"Icons/LetGo", LetGo},
        {"Icons/Fine", Fine},
        {"Icons/Arrest", Arrest},
        {"Icons/Coin", Coin},
        {"Icons/Gear", Gear},
        {"Icons/SoundOn", SoundOn},
        {"Icons/SoundOff", SoundOff},
        {"Icons/MusicOn", [] { return Glyph(Notes()); }},
        {"Icons/MusicOff", [] { return Slashed(Notes()); }},
        {"Icons/VibrationOn", [] { return Glyph(Phone() | Buzz(-1.0f) | Buzz(1.0f)); }},
        {"Icons/VibrationOff", [] { return Slashed(Phone()); }},
        {"Icons/Close", [] { return Cross(15.0f); }},
        {"Icons/Hand", Hand},
        {"Icons/Star", [] { return Glyph(RoundStar()); }},
        {"Icons/StarEmpty", [] { return Glyph(RoundStar().Grow(-0.5f).Outline(10.0f)); }},
        {"Icons/Arrow", Arrow},
        {"Icons/Check", Check},
        {"Icons/Cross", [] { return Cross(20.0f); }},
        {"Icons/Car", Car},
        {"Icons/Badge", Badge},
        {"Icons/Clock", Clock},
        {"Icons/Radio", Radio},
        {"Icons/ChevronUp", [] { return Chevron(0.0f, -1.0f); }},
        {"Icons/ChevronDown", [] { return Chevron(0.0f, 1.0f); }},
        {"Icons/ChevronLeft", [] { return Chevron(-1.0f, 0.0f); }},
        {"Icons/ChevronRight", [] { return Chevron(1.0f, 0.0f); }},
        {"Icons/Bug", Bug},
    };
}

} // namespace genpictures
