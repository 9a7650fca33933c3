// Portraits (256 x 256): the pool of driver faces, plus the "Criminal" placeholder, the radio
// operator and a police officer. A driver's look follows from its number alone: background, hair
// style and skin tone step through their lists at different strides, so no two of the first 168 share
// all three, and a seeded generator picks the rest (eyes, mouth, glasses, beard, hat, clothes).
//
// [SECTION] Looks   [SECTION] Head and body   [SECTION] Hair   [SECTION] Face   [SECTION] Extras
// [SECTION] Portraits

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Palette.h"
#include "Pictures.h"

namespace genpictures {
namespace {

// Turns a `Look`, a plain list of traits, into a layered portrait. `DriverLook` derives the traits
// from a driver's index, while `Operator` and `Police` fill them in by hand; `Draw` then calls one
// painter per layer from back to front, and each reads the same `Look`. Positions are offsets from
// the fixed head centre `H`, so hair, hats and glasses follow the head only if their numbers stay
// in step. `Criminal` is painted directly, without a `Look`. The order of random draws and the
// order of layers both shape the result.
constexpr int SIZE = 256;
// Each face depends on its own index alone, so raising this adds drivers without changing the
// existing ones.
constexpr int DRIVER_COUNT = 40;
// The centre stays put for each head size; only the radii in `Look::head` vary. Eyes, nose and
// mouth therefore sit at the same height on each face.
const Vec2 H{128.0f, 110.0f}; // head centre

// ---------------------------------------------------------------------------------------------------
// [SECTION] Looks

// SplitMix64: small, seedable and the same on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    // The state only ever advances by a fixed step; the scrambling works on a copy and isn't
    // stored back. Sums and products wrap at 64 bits, which is well defined for unsigned numbers
    // and part of the method.
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Returns 0 to n - 1 and uses up one draw. `n` must be positive: 0 would divide by zero.
    int Pick(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    // For 35, the results 0 to 34 of 100 count as yes. One draw is used whatever the answer.
    bool Chance(int percent) { return Pick(100) < percent; }

private:
    uint64_t m_state;
};

// `HAIR_STYLE_COUNT` must stay last, as `DriverLook` uses it as the number of styles. Adding or
// reordering styles gives existing drivers other hair.
enum HairStyle { BALD, CROP, SIDE_PART, SPIKY, LONG, BOB, CURLY, AFRO, BUN, MOHAWK, PONYTAIL, QUIFF, HAIR_STYLE_COUNT };

// `DriverLook` picks 1 to 4, so `POLICE_CAP` must stay behind those four to keep it off ordinary
// drivers.
enum Hat { NO_HAT, CAP, BEANIE, BRIMMED, HEADBAND, POLICE_CAP };
// In this and the next list, 0 means none and the real choices follow without gaps, because
// `DriverLook` adds 1 to a random pick.
enum Glasses { NO_GLASSES, ROUND_GLASSES, SQUARE_GLASSES, SUNGLASSES };
enum Beard { NO_BEARD, MOUSTACHE, FULL_BEARD, GOATEE, STUBBLE };
enum Collar { CREW, V_NECK, SHIRT, HOODIE, TURTLENECK };

// `DriverLook` wraps at a literal 7 here and a literal 8 for `BACKGROUNDS`. A longer list needs
// the new number there too, or the added entries are never reached.
const std::array<uint32_t, 7> SKINS = {0xFFE0C7, 0xF6C9A0, 0xE9B186, 0xD19A6A, 0xB07A4E, 0x8D5A3B, 0x6B4128};
// Position matters: the last three are the bright dyes that `DriverLook` mostly swaps for the
// entries six places earlier. The first two colours appear twice, which makes them twice as
// likely.
const std::array<uint32_t, 12> HAIRS = {0x2B2220, 0x4A3020, 0x7A4A2A, 0xA5482A, 0xE8C170, 0xD9772B,
                                        0xB8B8C0, 0x2B2220, 0x4A3020, 0x3B7BFF, 0xFF6FB0, 0x8E5CE0};
const std::array<uint32_t, 8> BACKGROUNDS = {0xBFD7FF, 0xFFD6A5, 0xCDEAC0, 0xFFC6D9,
                                             0xE2D4FF, 0xFFF1A8, 0xB8F0E6, 0xFFCFBF};
// The length of this list is also the divisor of the random pick, so adding a colour changes the
// clothes of existing drivers as well.
const std::array<uint32_t, 12> CLOTHES = {palette::POLICE_BLUE,
                                          palette::MEDIUM_AMBER,
                                          palette::GOOD_GREEN,
                                          palette::BAD_RED,
                                          0x8E5CE0,
                                          0x14B8A6,
                                          palette::WARNING_YELLOW,
                                          0x5B6275,
                                          0xFF6FB0,
                                          0x2B2F3A,
                                          0xF2F2F2,
                                          0x9C6B3F};
const std::array<uint32_t, 5> IRISES = {0x5A3A22, 0x3A7BD5, 0x3E9B5A, 0x8A6A2A, 0x6F7F8F};
const std::array<uint32_t, 8> HAT_COLOURS = {
    palette::BAD_RED, palette::POLICE_BLUE, palette::GOOD_GREEN, 0x2B2F3A, palette::MEDIUM_AMBER, 0x8E5CE0, 0xF2F2F2,
    0x9C6B3F};

// The choices are plain ints so a random number can be stored directly. Whoever fills a `Look` by
// hand gets the defaults for what is left out: no hat, beard or glasses, and cropped hair.
struct Look {
    Color skin, hair, clothes, background, iris, hatColour, frame;
    // Half the width and half the height of the head, in pixels.
    Vec2 head{60.0f, 70.0f};
    int faceShape = 0;
    int hairStyle = CROP;
    int eyes = 0;
    int brows = 0;
    int nose = 0;
    int mouth = 0;
    int collar = CREW;
    int beard = NO_BEARD;
    int glasses = NO_GLASSES;
    int hat = NO_HAT;
    bool earrings = false;
    bool blush = false;
    bool freckles = false;
    // Takes effect only together with the `SHIRT` collar; `Body` ignores it otherwise.
    bool tie = false;
    bool headset = false;
    bool chestBadge = false;
};

// The sequence of draws is part of each driver's identity. An extra draw in the middle shifts the
// ones after it and gives existing drivers new faces, so new traits belong at the end. Some draws
// are skipped by `&&`, so changing a condition can shift the sequence too.
Look DriverLook(int index) {
    // Without the + 1, the first driver's seed would be 0.
    Rng rng(0xD21BE5ull * static_cast<uint64_t>(index + 1));
    Look l;
    l.background = Hex(BACKGROUNDS[static_cast<size_t>(index % 8)]);
    // Steps of 7 through 12 styles and of 3 through 7 skins visit each entry before repeating, as
    // neither pair shares a factor. Index 5 gets background 5, hair 35 % 12 = 11 (`QUIFF`) and
    // skin 15 % 7 = 1.
    l.hairStyle = (index * 7) % HAIR_STYLE_COUNT;
    l.skin = Hex(SKINS[static_cast<size_t>((index * 3) % 7)]);
    int hair = rng.Pick(static_cast<int>(HAIRS.size()));
    // A dye is kept in 35 of 100 cases; otherwise 9, 10 or 11 becomes 3, 4 or 5. That leaves about
    // 9 percent of drivers with dyed hair. The second draw happens only when a dye came up.
    if (hair >= 9 && !rng.Chance(35)) {
        hair -= 6; // bright dyes stay the exception
    }
    l.hair = Hex(HAIRS[static_cast<size_t>(hair)]);
    l.clothes = Hex(CLOTHES[static_cast<size_t>(rng.Pick(static_cast<int>(CLOTHES.size())))]);
    l.iris = Hex(IRISES[static_cast<size_t>(rng.Pick(static_cast<int>(IRISES.size())))]);
    l.hatColour = Hex(HAT_COLOURS[static_cast<size_t>(rng.Pick(static_cast<int>(HAT_COLOURS.size())))]);
    l.frame = Hex(rng.Chance(50) ? palette::INK : 0x8A3B2A);
    // Half-widths of 56, 60 or 64 and half-heights of 66, 70 or 74. Values in braces are evaluated
    // from left to right, so the width always takes the first draw.
    l.head = {56.0f + 4.0f * static_cast<float>(rng.Pick(3)), 66.0f + 4.0f * static_cast<float>(rng.Pick(3))};
    l.faceShape = rng.Pick(3);
    l.eyes = rng.Pick(5);
    l.brows = rng.Pick(4);
    l.nose = rng.Pick(4);
    l.mouth = rng.Pick(7);
    l.collar = rng.Pick(5);
    // The tie is drawn for only if the collar is a shirt.
    l.tie = l.collar == SHIRT && rng.Chance(50);
    const bool longHair = l.hairStyle == LONG || l.hairStyle == BOB || l.hairStyle == PONYTAIL || l.hairStyle == BUN;
    if (!longHair && rng.Chance(45)) {
        // 1 to 4, `MOUSTACHE` to `STUBBLE`.
        l.beard = 1 + rng.Pick(4);
    }
    if (rng.Chance(35)) {
        l.glasses = 1 + rng.Pick(3);
    }
    // Hats are painted over the hair and don't trim it, so styles that rise high or wide would
    // stick out around them.
    const bool hatFits = l.hairStyle != SPIKY && l.hairStyle != MOHAWK && l.hairStyle != AFRO && l.hairStyle != BUN;
    if (hatFits && rng.Chance(35)) {
        // 1 to 4, `CAP` to `HEADBAND`.
        l.hat = 1 + rng.Pick(4);
    }
    l.earrings = rng.Chance(longHair ? 60 : 15);
    l.blush = rng.Chance(40);
    l.freckles = rng.Chance(20);
    return l;
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Head and body

Shape Frame() {
    // The sizes of `Box` are half-extents, so this covers the full 256 px canvas with corners
    // rounded by 40 px. The corners stay transparent, and layers that could reach them are
    // intersected with this shape.
    return Box({128.0f, 128.0f}, {128.0f, 128.0f}, 40.0f);
}

Shape Head(const Look& l) {
    // Face, front hair, beard and most hats start from this outline, so they fit whichever of the
    // three shapes was picked.
    const Vec2 r = l.head;
    switch (l.faceShape) {
    case 1:
        return Box(H, r, 44.0f);
    case 2:
        // A full upper head with a narrower jaw. The upper oval still tops out at exactly `r.y`
        // above `H`; the lower one ends at 18 + 0.72 * 70, about 68 px below it when `r.y` is 70.
        return Ellipse({H.x, H.y - 6.0f}, {r.x, r.y - 6.0f}) | Ellipse({H.x, H.y + 18.0f}, {r.x * 0.82f, r.y * 0.72f});
    default:
        return Ellipse(H, r);
    }
}

void Background(Canvas& c, const Look& l) {
    const Shape frame = Frame();
    c.Fill(frame, Radial({128.0f, 100.0f}, 190.0f, Lighter(l.background, 0.45f), l.background));
    c.Fill(Circle({40.0f, 52.0f}, 46.0f) & frame, Hex(0xFFFFFF, 0.18f));
    // The circle runs past the right edge; the frame trims both bubbles to the rounded background.
    c.Fill(Circle({226.0f, 170.0f}, 64.0f) & frame, Hex(0xFFFFFF, 0.14f));
}

void Body(Canvas& c, const Look& l) {
    const Shape frame = Frame();
    const Color neckColour = Darker(l.skin, 0.14f);
    // For a half-width of 60 this is 25.2 px. The neck openings and collars are sized from it, so
    // clothes fit each head.
    const float neckHalf = l.head.x * 0.42f;
    c.Fill(Box({H.x, 190.0f}, {neckHalf, 34.0f}, 12.0f) & frame, neckColour);
    // The shadow the chin throws on the neck.
    c.Fill(Ellipse({H.x, H.y + l.head.y - 6.0f}, {neckHalf + 2.0f, 16.0f}) & Box({H.x, 190.0f}, {neckHalf, 34.0f}),
           Darker(l.skin, 0.25f));

    // The box extends far below the canvas, so only its rounded shoulders are seen, starting at y
    // = 196.
    Shape torso = Box({H.x, 286.0f}, {110.0f, 90.0f}, 78.0f) & frame;
    const Shape crewHole = Ellipse({H.x, 200.0f}, {neckHalf + 6.0f, 13.0f});
    const Shape vHole = Polygon({{H.x - neckHalf - 4.0f, 197.0f}, {H.x + neckHalf + 4.0f, 197.0f}, {H.x, 232.0f}});
    // The opening shows the neck painted before. A turtleneck cuts none, since its collar covers
    // that area.
    if (l.collar == CREW || l.collar == HOODIE) {
        torso = torso - crewHole;
    } else if (l.collar == V_NECK || l.collar == SHIRT) {
        torso = torso - vHole;
    }
    const Paint cloth = Radial({H.x, 200.0f}, 140.0f, Lighter(l.clothes, 0.12f), Darker(l.clothes, 0.12f));
    // The hood lies behind the shoulders, so it has to be painted before the torso covers its
    // front.
    if (l.collar == HOODIE) {
        c.Fill(Ellipse({H.x, 202.0f}, {neckHalf + 20.0f, 22.0f}).Outline(14.0f) & frame, Darker(l.clothes, 0.2f));
    }
    c.Fill(torso, cloth);
    switch (l.collar) {
    case CREW:
        // `torso` already lacks the opening. Growing it by 3 px lets the trim lap over the edge,
        // while the part of the ring that rises above the shoulders is cut off.
        c.Fill(crewHole.Outline(6.0f) & torso.Grow(3.0f), Darker(l.clothes, 0.22f));
        break;
    case V_NECK:
        c.Fill(vHole.Outline(6.0f) & torso.Grow(3.0f), Darker(l.clothes, 0.22f));
        break;
    case SHIRT: {
        if (l.tie) {
            // Picks a tie that stands out: yellow clothes (0xFFC400) pass the limit and get navy,
            // while blue ones (0x1E5EFF) stay below it and get red.
            const Color tie = Hex(l.clothes.r + l.clothes.g > 1.2f ? palette::POLICE_NAVY : palette::BAD_RED);
            c.Fill(Polygon({{H.x - 7.0f, 208.0f}, {H.x + 7.0f, 208.0f}, {H.x + 11.0f, 256.0f}, {H.x - 11.0f, 256.0f}}) &
                       frame,
                   tie);
            c.Fill(Box({H.x, 206.0f}, {8.0f, 6.0f}, 3.0f), Darker(tie, 0.2f));
        }
        const Shape flap =
            Polygon({{H.x - neckHalf - 6.0f, 192.0f}, {H.x - 2.0f, 216.0f}, {H.x - neckHalf - 14.0f, 220.0f}});
        const Color white = Hex(0xF7F7FA);
        // The darker copy, 2 px larger, goes underneath as an outline, so the collar shows on pale
        // cloth.
        c.Fill(flap.Grow(2.0f).Symmetric(H.x), Darker(l.clothes, 0.25f));
        // On nearly white clothes a white collar would disappear, so it turns grey. Of the colours
        // in `CLOTHES`, only 0xF2F2F2 is bright enough for this.
        c.Fill(flap.Symmetric(H.x), l.clothes.r + l.clothes.g + l.clothes.b > 2.4f ? Hex(0xD7DCE6) : white);
        break;
    }
    case HOODIE:
        c.Fill(crewHole.Outline(6.0f) & torso.Grow(3.0f), Darker(l.clothes, 0.22f));
        c.Fill(Line({H.x - 12.0f, 210.0f}, {H.x - 14.0f, 238.0f}, 4.0f) |
                   Line({H.x + 12.0f, 210.0f}, {H.x + 14.0f, 238.0f}, 4.0f),
               Hex(0xFFFFFF, 0.85f));
        break;
    case TURTLENECK:
        // Covers y 174 to 214, over both the neck and the top of the torso; the loop adds fold
        // lines at 182, 190 and 198.
        c.Fill(Box({H.x, 194.0f}, {neckHalf + 4.0f, 20.0f}, 8.0f), Darker(l.clothes, 0.08f));
        for (int i = 0; i < 3; ++i) {
            const float y = 182.0f + 8.0f * static_cast<float>(i);
            c.Fill(Line({H.x - neckHalf, y}, {H.x + neckHalf, y}, 2.0f), Darker(l.clothes, 0.25f));
        }
        break;
    default:
        break;
    }
    if (l.chestBadge) {
        const Shape star = Star({H.x + 52.0f, 232.0f}, 13.0f, 6.0f, 5).Grow(1.0f);
        c.Fill(star.Grow(2.0f), Hex(0xC77700));
        c.Fill(star, Hex(0xFFD54A));
    }
}

void Ears(Canvas& c, const Look& l) {
    // The ear is centred 1 px outside the head's edge. `Face` is painted later and hides the inner
    // half, so the ear seems to grow from behind the head.
    const Vec2 ear{H.x - l.head.x - 1.0f, H.y + 10.0f};
    c.Fill(Ellipse(ear, {11.0f, 15.0f}).Symmetric(H.x), Darker(l.skin, 0.05f));
    c.Fill(Ellipse({ear.x + 1.0f, ear.y}, {5.0f, 8.0f}).Symmetric(H.x), Darker(l.skin, 0.18f));
    if (l.earrings) {
        // 18 px below the ear's centre, at the lobe: the ear itself ends at 15.
        const Shape ring = Circle({ear.x - 1.0f, ear.y + 18.0f}, 4.5f).Symmetric(H.x);
        c.Fill(ring.Grow(1.0f), Hex(0xC77700));
        c.Fill(ring, Hex(0xFFD54A));
    }
}

void Face(Canvas& c, const Look& l) {
    const Shape head = Head(l);
    // The gradient's centre is up and to the left, and its radius follows the head's height.
    c.Fill(head, Radial({H.x - 18.0f, H.y - 26.0f}, l.head.y * 1.6f, Lighter(l.skin, 0.12f), Darker(l.skin, 0.08f)));
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Hair

// The hair that frames the face from above: the head grown a little, less the face.
Shape HairCap(const Look& l, float hairline) {
    // The oval cut out for the face sets the hairline. With `r.y` = 70 its top is 35 px above `H`;
    // a `hairline` of 0.08 shortens the oval and lowers that to 29.4 px, so a larger value means
    // more hair on the forehead. The final box ends the cap 8 px below `H`, beside the ears.
    const Vec2 r = l.head;
    const Shape face = Ellipse({H.x, H.y + r.y * 0.3f}, {r.x * 0.86f, r.y * (0.8f - hairline)});
    return (Head(l).Grow(7.0f) - face) & Box({H.x, H.y - r.y * 0.5f}, {r.x + 12.0f, r.y * 0.5f + 8.0f});
}

void BackHair(Canvas& c, const Look& l, const Paint& hair) {
    // Painted right after the background, so body, ears and face cover the middle and only what
    // reaches beyond them shows. Styles without a case have nothing behind the head.
    const Vec2 r = l.head;
    const Shape frame = Frame();
    switch (l.hairStyle) {
    case LONG:
        c.Fill((Box({H.x, H.y + 30.0f}, {r.x + 14.0f, r.y + 22.0f}, 44.0f) |
                Ellipse({H.x, H.y + 70.0f}, {r.x + 8.0f, 56.0f})) &
                   frame,
               hair);
        break;
    case BOB:
        c.Fill(Box({H.x, H.y + 4.0f}, {r.x + 13.0f, r.y + 6.0f}, 40.0f), hair);
        break;
    case AFRO: {
        // Fourteen small circles on the rim give a fluffy edge; each sticks out (26 + 12) - 28 =
        // 10 px beyond the main one.
        Shape afro = Circle({H.x, H.y - 18.0f}, r.x + 28.0f);
        for (int i = 0; i < 14; ++i) {
            const float a = 2.0f * PI * static_cast<float>(i) / 14.0f;
            afro = afro | Circle(Vec2{H.x, H.y - 18.0f} + Vec2{std::cos(a), std::sin(a)} * (r.x + 26.0f), 12.0f);
        }
        c.Fill(afro & frame, hair);
        break;
    }
    case PONYTAIL:
        // Turned about a point at the side of the head, where the tail is attached, so it swings
        // outwards from there.
        c.Fill(Ellipse({H.x + r.x + 6.0f, H.y + 16.0f}, {15.0f, 42.0f}).Rotated(-0.3f, {H.x + r.x, H.y - 20.0f}), hair);
        break;
    case BUN:
        // The centre is 6 px above the head, so the lower part of the bun disappears behind it.
        c.Fill(Circle({H.x, H.y - r.y - 6.0f}, 24.0f), hair);
        break;
    default:
        break;
    }
}

void FrontHair(Canvas& c, const Look& l, const Paint& hair) {
    const Vec2 r = l.head;
    const Shape head = Head(l).Grow(7.0f);
    const float top = H.y - r.y;
    // The starting shape. Some cases add to it, others replace it, and the fill after the switch
    // paints whatever `s` holds by then.
    Shape s = HairCap(l, 0.0f);
    switch (l.hairStyle) {
    case BALD:
        // What is left of it: a fringe above each ear.
        s = (Head(l).Grow(7.0f) - Head(l).Grow(-9.0f)) &
            Ellipse({H.x - r.x, H.y - 6.0f}, {20.0f, 26.0f}).Symmetric(H.x);
        break;
    case SIDE_PART:
        s = s | (CurveFill({H.x - r.x * 0.8f, H.y - r.y * 0.3f}, {H.x - 6.0f, H.y - r.y * 0.2f},
                           {H.x + r.x * 0.95f, H.y - r.y * 0.72f}) &
                 head);
        break;
    case SPIKY:
        for (int i = 0; i < 7; ++i) {
            // Spreads seven spikes over the top, both ends included because of the division by 6;
            // number 3 points straight up. Their bases sit at 0.9 of the head's radius, so the
            // roots are buried in the cap.
            const float a = PI + 0.35f + (PI - 0.7f) * static_cast<float>(i) / 6.0f;
            const Vec2 dir{std::cos(a), std::sin(a)};
            const Vec2 base{H.x + dir.x * r.x * 0.9f, H.y + dir.y * r.y * 0.9f};
            const Vec2 side{-dir.y * 14.0f, dir.x * 14.0f};
            s = s | Polygon({base - side, base + dir * 30.0f, base + side}).Grow(1.5f);
        }
        break;
    case LONG:
    case CURLY:
        // Two locks fall from a middle parting, clipped to the grown head. `CURLY` uses them too
        // and adds unclipped circles along the edge for a bumpy outline.
        s = s | (CurveFill({H.x - 4.0f, top + 4.0f}, {H.x - r.x * 0.5f, H.y - r.y * 0.6f}, {H.x - r.x, H.y}) & head) |
            (CurveFill({H.x + 4.0f, top + 4.0f}, {H.x + r.x * 0.5f, H.y - r.y * 0.6f}, {H.x + r.x, H.y}) & head);
        if (l.hairStyle == CURLY) {
            for (int i = 0; i < 11; ++i) {
                const float a = PI - 0.1f + (PI + 0.2f) * static_cast<float>(i) / 10.0f;
                s = s | Circle({H.x + std::cos(a) * (r.x + 2.0f), H.y - 6.0f + std::sin(a) * (r.y + 2.0f)}, 14.0f);
            }
        }
        break;
    case BOB:
        // The box cuts the fringe straight at 0.38 of the head's height above `H`, which is 26.6
        // px for `r.y` = 70 and above the brows.
        s = s | (head & Box({H.x, top}, {r.x + 10.0f, r.y * 0.62f}));
        break;
    case MOHAWK:
        // The cap is painted here at 35 percent to look like shaved sides. `s` is then replaced,
        // so the fill after the switch adds only the strip.
        c.Fill(s, hair, 0.35f);
        s = Box({H.x, top + 6.0f}, {13.0f, 30.0f}, 12.0f);
        break;
    case PONYTAIL:
    case BUN:
        // Tied-back hair uses the slightly lower hairline.
        s = HairCap(l, 0.08f);
        break;
    case QUIFF:
        s = s | Ellipse({H.x + 8.0f, top + 10.0f}, {r.x * 0.7f, 22.0f}).Rotated(-0.18f, {H.x, top});
        break;
    default:
        break;
    }
    c.Fill(s, hair);
    // A soft shine across the top.
    if (l.hairStyle != BALD && l.hairStyle != MOHAWK) {
        // Intersected with `s` so the shine stays on the hair and never lands on the forehead. The
        // angles pick the upper left, where the light comes from.
        c.Fill(Arc({H.x, H.y + 6.0f}, r.y - 2.0f, PI + 0.9f, PI + 1.5f, 6.0f) & s, Hex(0xFFFFFF, 0.22f));
    }
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Face

Color FeatureInk(const Look& l) {
    // Dark brown with some of the skin's own dark tone, so eyes and brows suit both pale and dark
    // faces.
    return Mix(Hex(0x2A1810), Darker(l.skin, 0.7f), 0.3f);
}

void Eyes(Canvas& c, const Look& l) {
    const Color ink = FeatureInk(l);
    // `Spectacles` repeats this height and the 23 px offset for its lenses; change them together.
    const float y = H.y + 6.0f;
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 e{H.x + side * 23.0f, y};
        // Five styles, matching `rng.Pick(5)`; the default case is number 4, which `Operator` asks
        // for. A sixth needs a case here and a larger pick there.
        switch (l.eyes) {
        case 0: // plain dots
            c.Fill(Ellipse(e, {6.5f, 8.5f}), ink);
            c.Fill(Circle({e.x - 2.0f, e.y - 3.0f}, 2.2f), Hex(0xFFFFFF, 0.9f));
            break;
        case 1: // whites with a coloured iris
            c.Fill(Ellipse(e, {11.0f, 9.0f}), Hex(0xFFFFFF));
            c.Fill(Circle(e, 6.5f) & Ellipse(e, {11.0f, 9.0f}), l.iris);
            c.Fill(Circle(e, 3.2f), ink);
            c.Fill(Circle({e.x - 2.0f, e.y - 2.5f}, 1.8f), Hex(0xFFFFFF));
            c.Fill(Arc({e.x, e.y + 4.0f}, 12.5f, PI + 0.45f, 2.0f * PI - 0.45f, 3.0f), ink);
            break;
        case 2: // relaxed, half-closed
            // The box starts 1 px above the eye's centre and keeps the part below; the lid line
            // lies right on the cut.
            c.Fill(Ellipse(e, {7.5f, 8.0f}) & Box({e.x, e.y + 6.0f}, {10.0f, 7.0f}), ink);
            c.Fill(Line({e.x - 9.0f, e.y - 1.0f}, {e.x + 9.0f, e.y - 1.0f}, 3.5f), ink);
            break;
        case 3: // smiling, closed
            c.Fill(Arc({e.x, e.y + 4.0f}, 9.0f, PI + 0.4f, 2.0f * PI - 0.4f, 4.5f), ink);
            break;
        default: // dots with lashes
            c.Fill(Ellipse(e, {6.5f, 8.5f}), ink);
            c.Fill(Circle({e.x - 2.0f, e.y - 3.0f}, 2.2f), Hex(0xFFFFFF, 0.9f));
            // `side` multiplies the offsets, so lashes point outwards on both eyes.
            c.Fill(Line({e.x + side * 5.0f, e.y - 6.0f}, {e.x + side * 11.0f, e.y - 10.0f}, 2.5f) |
                       Line({e.x + side * 7.0f, e.y - 2.0f}, {e.x + side * 13.0f, e.y - 4.0f}, 2.5f),
                   ink);
            break;
        }
    }
}

void Brows(Canvas& c, const Look& l) {
    // Brows follow the hair, but the ink mixed in keeps them visible under light hair.
    const Color colour = Mix(Darker(l.hair, 0.25f), FeatureInk(l), 0.35f);
    const float y = H.y - 14.0f;
    for (const float side : {-1.0f, 1.0f}) {
        const float x = H.x + side * 24.0f;
        // Just a starting value: each branch, the default included, assigns the real brow.
        Shape brow = Line({0, 0}, {0, 0}, 1.0f);
        switch (l.brows) {
        case 0: // arched
            brow = Curve({x - side * 11.0f, y + 2.0f}, {x, y - 7.0f}, {x + side * 11.0f, y + 1.0f}, 5.5f);
            break;
        case 1: // straight
            brow = Line({x - 10.0f, y}, {x + 10.0f, y - 1.0f}, 6.0f);
            break;
        case 2: // thick and stern
            // The end nearer the nose is 5 px lower, which gives the frown.
            brow = Line({x - side * 11.0f, y + 2.0f}, {x + side * 11.0f, y - 3.0f}, 7.5f);
            break;
        default: // one raised
            // Only the brow on the left of the picture is raised, so this style is not mirrored.
            brow = side < 0 ? Curve({x - 11.0f, y - 2.0f}, {x, y - 10.0f}, {x + 11.0f, y - 3.0f}, 5.5f)
                            : Line({x - 10.0f, y}, {x + 10.0f, y}, 5.5f);
            break;
        }
        c.Fill(brow, colour);
    }
}

void Nose(Canvas& c, const Look& l) {
    const Color shade = Darker(l.skin, 0.22f);
    const float y = H.y + 26.0f;
    switch (l.nose) {
    case 0:
        // Angles from 0 to PI pass below the centre, so this draws the underside of the nose.
        c.Fill(Arc({H.x, y - 4.0f}, 7.0f, 0.3f, PI - 0.3f, 4.0f), shade);
        break;
    case 1:
        c.Fill(Ellipse({H.x, y}, {8.0f, 6.0f}), shade);
        c.Fill(Ellipse({H.x - 2.0f, y - 2.0f}, {3.0f, 2.0f}), Hex(0xFFFFFF, 0.35f));
        break;
    case 2:
        c.Fill(Polyline({{H.x + 1.0f, y - 16.0f}, {H.x - 6.0f, y + 2.0f}, {H.x + 4.0f, y + 3.0f}}, 4.0f), shade);
        break;
    default:
        c.Fill(Circle({H.x - 5.0f, y + 1.0f}, 3.0f) | Circle({H.x + 5.0f, y + 1.0f}, 3.0f), shade);
        break;
    }
}

void Mouth(Canvas& c, const Look& l) {
    const Color lip = Mix(Darker(l.skin, 0.45f), Hex(0xA03040), 0.45f);
    const Color inside = Hex(0x5C2415);
    const float y = H.y + 44.0f;
    // Seven styles for `rng.Pick(7)`, numbers 0 to 6; 6 is the default case with full lips.
    switch (l.mouth) {
    case 0:
        c.Fill(Curve({H.x - 17.0f, y - 2.0f}, {H.x, y + 12.0f}, {H.x + 17.0f, y - 2.0f}, 5.0f), lip);
        break;
    case 1: {
        const Shape m = CurveFill({H.x - 20.0f, y - 4.0f}, {H.x, y + 28.0f}, {H.x + 20.0f, y - 4.0f}).Grow(1.5f);
        c.Fill(m, inside);
        // Teeth and tongue are clipped to the open mouth and must follow its dark fill.
        c.Fill(m & Box({H.x, y - 2.0f}, {24.0f, 4.5f}), Hex(0xFFFFFF));
        c.Fill(m & Ellipse({H.x, y + 14.0f}, {10.0f, 6.0f}), Hex(0xFF7B7B));
        break;
    }
    case 2:
        c.Fill(Curve({H.x - 10.0f, y}, {H.x, y + 7.0f}, {H.x + 10.0f, y}, 4.5f), lip);
        break;
    case 3:
        c.Fill(Curve({H.x - 12.0f, y + 1.0f}, {H.x, y + 5.0f}, {H.x + 12.0f, y + 1.0f}, 4.5f), lip);
        break;
    case 4:
        // The right corner ends 7 px higher than the left, for a crooked smile.
        c.Fill(Curve({H.x - 14.0f, y + 3.0f}, {H.x + 4.0f, y + 8.0f}, {H.x + 16.0f, y - 4.0f}, 4.5f), lip);
        break;
    case 5:
        c.Fill(Ellipse({H.x, y + 2.0f}, {7.0f, 9.0f}), inside);
        break;
    default: {
        c.Fill(CurveFill({H.x - 16.0f, y - 1.0f}, {H.x, y + 18.0f}, {H.x + 16.0f, y - 1.0f}).Grow(1.0f),
               Mix(lip, Hex(0xE0606A), 0.5f));
        // A thin darker curve over the filled lips marks where they meet.
        c.Fill(Curve({H.x - 16.0f, y - 1.0f}, {H.x, y + 6.0f}, {H.x + 16.0f, y - 1.0f}, 3.0f), Darker(lip, 0.3f));
        break;
    }
    }
}

void Cheeks(Canvas& c, const Look& l) {
    if (l.blush) {
        c.Fill(Ellipse({H.x - 36.0f, H.y + 28.0f}, {11.0f, 7.0f}).Symmetric(H.x), Hex(palette::BLUSH, 0.35f));
    }
    if (l.freckles) {
        const Color dot = Darker(l.skin, 0.3f);
        // Offsets from `H` for one cheek; mirroring makes eight freckles out of four.
        for (const Vec2 p : {Vec2{-38.0f, 24.0f}, Vec2{-31.0f, 29.0f}, Vec2{-40.0f, 32.0f}, Vec2{-30.0f, 21.0f}}) {
            c.Fill(Circle({H.x + p.x, H.y + p.y}, 1.8f).Symmetric(H.x), dot);
        }
    }
}

void FacialHair(Canvas& c, const Look& l) {
    const Color hair = Darker(l.hair, 0.08f);
    // Lies between the nose at `H.y` + 26 and the mouth at `H.y` + 44. One half is tilted first
    // and then mirrored, so both ends droop alike.
    const Shape moustache =
        Ellipse({H.x - 11.0f, H.y + 37.0f}, {13.0f, 5.5f}).Rotated(-0.25f, {H.x - 11.0f, H.y + 37.0f}).Symmetric(H.x);
    // The lower head, grown by 3 px, less two ovals: one clears the cheeks and nose down to `H.y`
    // + 38, the other leaves room around the mouth. Moving the mouth means moving that second
    // hole.
    const Shape full = (Head(l).Grow(3.0f) & Box({H.x, H.y + 70.0f}, {l.head.x + 10.0f, 58.0f})) -
                       Ellipse({H.x, H.y + 4.0f}, {l.head.x * 0.78f, 34.0f}) -
                       Ellipse({H.x, H.y + 46.0f}, {17.0f, 8.0f});
    switch (l.beard) {
    case MOUSTACHE:
        c.Fill(moustache, hair);
        break;
    case FULL_BEARD:
        c.Fill(full | moustache, hair);
        break;
    case GOATEE:
        c.Fill(Ellipse({H.x, H.y + l.head.y - 12.0f}, {15.0f, 13.0f}) | moustache, hair);
        break;
    case STUBBLE:
        // Stubble is the full beard at 28 percent, so the skin shows through.
        c.Fill(full | moustache, hair, 0.28f);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Extras

void Spectacles(Canvas& c, const Look& l) {
    const float y = H.y + 6.0f;
    const Vec2 left{H.x - 23.0f, y};
    const Vec2 right{H.x + 23.0f, y};
    switch (l.glasses) {
    case ROUND_GLASSES:
        // The faint glass goes on before the frame so it can't dull the frame's colour.
        c.Fill(Circle(left, 15.0f) | Circle(right, 15.0f), Hex(0xFFFFFF, 0.2f));
        c.Fill(Ring(left, 15.0f, 4.5f) | Ring(right, 15.0f, 4.5f) |
                   Arc({H.x, y + 2.0f}, 7.0f, PI + 0.6f, 2.0f * PI - 0.6f, 4.0f),
               l.frame);
        break;
    case SQUARE_GLASSES: {
        const Shape lens = Box(left, {16.0f, 12.0f}, 5.0f) | Box(right, {16.0f, 12.0f}, 5.0f);
        c.Fill(lens, Hex(0xFFFFFF, 0.2f));
        c.Fill(lens.Outline(4.5f) | Line({H.x - 8.0f, y - 3.0f}, {H.x + 8.0f, y - 3.0f}, 4.0f), l.frame);
        break;
    }
    case SUNGLASSES: {
        const Shape lens =
            Box({left.x, y + 1.0f}, {17.0f, 11.0f}, 7.0f) | Box({right.x, y + 1.0f}, {17.0f, 11.0f}, 7.0f);
        c.Fill(lens.Grow(1.5f) | Line({H.x - 8.0f, y - 4.0f}, {H.x + 8.0f, y - 4.0f}, 4.5f), Hex(palette::INK));
        // The lenses are opaque and hide the eyes, which were painted anyway. This style ignores
        // `l.frame`.
        c.Fill(lens, Linear({0.0f, y - 10.0f}, Hex(0x3A4055), {0.0f, y + 12.0f}, Hex(palette::INK)));
        c.Fill(Line({left.x - 9.0f, y - 3.0f}, {left.x - 2.0f, y - 6.0f}, 3.0f) |
                   Line({right.x - 9.0f, y - 3.0f}, {right.x - 2.0f, y - 6.0f}, 3.0f),
               Hex(0xFFFFFF, 0.5f));
        break;
    }
    default:
        break;
    }
}

void Headwear(Canvas& c, const Look& l) {
    const Vec2 r = l.head;
    const Shape head = Head(l);
    const Color colour = l.hatColour;
    const Paint fabric =
        Linear({0.0f, H.y - r.y - 10.0f}, Lighter(colour, 0.15f), {0.0f, H.y - r.y * 0.2f}, Darker(colour, 0.1f));
    switch (l.hat) {
    case CAP: {
        // The line where the cap ends, taken from the head's height: 29.4 px above `H` for `r.y` =
        // 70. The box below it keeps only what lies above, whatever the head's shape.
        const float rim = H.y - r.y * 0.42f;
        const Shape crown = head.Grow(8.0f) & Box({H.x, rim - r.y}, {r.x + 20.0f, r.y});
        c.Fill(crown, fabric);
        // The box keeps the lower half of the oval as the peak, which hangs down over the
        // forehead.
        c.Fill(Ellipse({H.x, rim + 2.0f}, {r.x + 10.0f, 11.0f}) & Box({H.x, rim + 8.0f}, {r.x + 12.0f, 8.0f}),
               Darker(colour, 0.3f));
        c.Fill(Ellipse({H.x, rim}, {r.x + 10.0f, 6.0f}), Darker(colour, 0.12f));
        c.Fill(Circle({H.x, rim - 22.0f}, 9.0f), Hex(0xFFFFFF, 0.85f));
        c.Fill(Circle({H.x, H.y - r.y - 6.0f}, 5.0f), Darker(colour, 0.2f));
        break;
    }
    case BEANIE: {
        const float rim = H.y - r.y * 0.36f;
        const Shape crown =
            (head.Grow(9.0f) & Box({H.x, rim - r.y}, {r.x + 20.0f, r.y})) | Circle({H.x, H.y - r.y - 12.0f}, 14.0f);
        c.Fill(crown, fabric);
        // Seven knitted ribs, 15 px apart at the bottom and 13 px at the top, clipped to the
        // crown.
        for (int i = -3; i <= 3; ++i) {
            c.Fill(Line({H.x + 15.0f * static_cast<float>(i), rim - 14.0f},
                        {H.x + 13.0f * static_cast<float>(i), H.y - r.y + 6.0f}, 3.0f) &
                       crown,
                   Darker(colour, 0.15f));
        }
        // The cuff comes after the ribs because it has to cover their lower ends at `rim` - 14.
        c.Fill(Box({H.x, rim - 4.0f}, {r.x + 10.0f, 12.0f}, 9.0f), Darker(colour, 0.12f));
        c.Fill(Circle({H.x, H.y - r.y - 14.0f}, 14.0f), Lighter(colour, 0.35f));
        break;
    }
    case BRIMMED: {
        const float rim = H.y - r.y * 0.5f;
        // The brim goes first so the crown stands in front of it. The crown's second box cuts it
        // off flat at `rim`.
        c.Fill(Ellipse({H.x, rim}, {r.x + 36.0f, 15.0f}), Darker(colour, 0.15f));
        const Shape crown = Box({H.x, rim - 28.0f}, {r.x * 0.8f, 32.0f}, 20.0f) & Box({H.x, rim - 30.0f}, {r.x, 30.0f});
        c.Fill(crown, fabric);
        c.Fill(Box({H.x, rim - 8.0f}, {r.x * 0.8f, 7.0f}), Darker(colour, 0.45f));
        break;
    }
    case HEADBAND:
        c.Fill(head.Grow(3.0f) & Box({H.x, H.y - r.y * 0.52f}, {r.x + 10.0f, 8.0f}), fabric);
        break;
    case POLICE_CAP: {
        const float rim = H.y - r.y * 0.42f;
        const Color navy = Hex(palette::POLICE_NAVY);
        // Wider at the top than at the band: 16 px beyond the head on each side against 2 px. Its
        // colours are fixed, so `hatColour` has no influence here.
        const Shape crown = Polygon({{H.x - r.x - 16.0f, rim - 40.0f},
                                     {H.x + r.x + 16.0f, rim - 40.0f},
                                     {H.x + r.x + 2.0f, rim - 4.0f},
                                     {H.x - r.x - 2.0f, rim - 4.0f}})
                                .Grow(4.0f);
        c.Fill(crown, Linear({0.0f, rim - 44.0f}, Lighter(navy, 0.2f), {0.0f, rim}, navy));
        c.Fill(Box({H.x, rim - 6.0f}, {r.x + 4.0f, 8.0f}, 3.0f), Hex(palette::INK));
        c.Fill(Line({H.x - r.x, rim - 6.0f}, {H.x + r.x, rim - 6.0f}, 2.0f), Hex(palette::WARNING_YELLOW, 0.8f));
        c.Fill(CurveFill({H.x - r.x - 2.0f, rim + 1.0f}, {H.x, rim + 26.0f}, {H.x + r.x + 2.0f, rim + 1.0f}),
               Hex(palette::INK));
        c.Fill(Curve({H.x - r.x * 0.6f, rim + 6.0f}, {H.x, rim + 16.0f}, {H.x + r.x * 0.6f, rim + 6.0f}, 3.0f),
               Hex(0xFFFFFF, 0.3f));
        const Shape badge = Star({H.x, rim - 24.0f}, 13.0f, 6.0f, 5).Grow(1.5f);
        c.Fill(badge.Grow(2.0f), Hex(0xC77700));
        c.Fill(badge, Hex(0xFFD54A));
        break;
    }
    default:
        break;
    }
}

void Headset(Canvas& c, const Look& l) {
    const Vec2 r = l.head;
    const Color dark = Hex(0x2B2F3A);
    c.Fill(Arc({H.x, H.y + 4.0f}, r.x + 8.0f, PI + 0.05f, 2.0f * PI - 0.05f, 9.0f), dark);
    // The cup sits over the ear `Ears` painted and is mirrored to the other side.
    const Vec2 cup{H.x - r.x - 4.0f, H.y + 8.0f};
    c.Fill(Box(cup, {10.0f, 17.0f}, 7.0f).Symmetric(H.x), dark);
    c.Fill(Box({cup.x - 5.0f, cup.y}, {4.0f, 10.0f}, 3.0f).Symmetric(H.x), Hex(palette::POLICE_BLUE));
    // The microphone arm is left unmirrored and ends beside the mouth, which is at `H.y` + 44.
    c.Fill(Curve({cup.x + 4.0f, cup.y + 14.0f}, {cup.x + 14.0f, H.y + 50.0f}, {H.x - 18.0f, H.y + 46.0f}, 5.0f), dark);
    c.Fill(Box({H.x - 20.0f, H.y + 46.0f}, {7.0f, 5.0f}, 4.0f), Hex(palette::INK));
}

// The order of the calls is what makes the face fit together. Ears come before the face that hides
// their inner halves, the beard before nose and mouth so they stay visible, and front hair after
// the brows so a fringe can fall over them. Glasses, hat and headset lie on top.
Canvas Draw(const Look& l) {
    Canvas c(SIZE, SIZE);
    Background(c, l);
    // One gradient in canvas coordinates serves both hair layers, so back and front match in tone
    // where they meet.
    const Paint hair =
        Linear({0.0f, H.y - l.head.y - 20.0f}, Lighter(l.hair, 0.15f), {0.0f, H.y + 60.0f}, Darker(l.hair, 0.15f));
    BackHair(c, l, hair);
    Body(c, l);
    Ears(c, l);
    Face(c, l);
    Cheeks(c, l);
    FacialHair(c, l);
    Eyes(c, l);
    Brows(c, l);
    Nose(c, l);
    Mouth(c, l);
    FrontHair(c, l, hair);
    Spectacles(c, l);
    Headwear(c, l);
    if (l.headset) {
        Headset(c, l);
    }
    return c;
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Portraits

// A driver nobody has identified yet: a dark silhouette with a question mark, in front of a line-up wall.
Canvas Criminal() {
    Canvas c(SIZE, SIZE);
    const Shape frame = Frame();
    c.Fill(frame, Linear({0.0f, 0.0f}, Hex(0x4A5266), {0.0f, 256.0f}, Hex(0x262B38)));
    // Height marks on the wall: full lines from y = 36 to 216 in steps of 36, with short ones
    // halfway between at the left edge.
    for (int i = 0; i < 6; ++i) {
        const float y = 36.0f + 36.0f * static_cast<float>(i);
        c.Fill(Line({0.0f, y}, {256.0f, y}, 2.0f) & frame, Hex(0xFFFFFF, 0.16f));
        c.Fill(Line({0.0f, y + 18.0f}, {26.0f, y + 18.0f}, 2.0f) & frame, Hex(0xFFFFFF, 0.12f));
    }
    const Color shadow = Hex(0x12151D);
    // Head, neck and shoulders are one shape, so a single gradient runs through without seams.
    const Shape body = (Ellipse(H, {58.0f, 68.0f}) | Box({H.x, 196.0f}, {24.0f, 40.0f}, 12.0f) |
                        Box({H.x, 292.0f}, {106.0f, 88.0f}, 72.0f)) &
                       frame;
    c.Fill(body, Linear({0.0f, 40.0f}, Hex(0x1E2330), {0.0f, 256.0f}, shadow));
    // The question mark, built from an arc, a stem and a dot.
    const Vec2 q{H.x, H.y - 14.0f};
    const float end = 2.0f * PI + 1.15f;
    // The arc starts left, passes over the top and ends past the right side at `end`. Its end
    // point is worked out here, about (137, 116), so the stem begins exactly where the arc stops.
    const Vec2 tail = q + Vec2{std::cos(end), std::sin(end)} * 22.0f;
    const Shape mark = Arc(q, 22.0f, PI + 0.15f, end, 15.0f) |
                       Polyline({tail, {H.x, H.y + 18.0f}, {H.x, H.y + 26.0f}}, 15.0f) |
                       Circle({H.x, H.y + 50.0f}, 9.5f);
    c.Shadow(mark, {0.0f, 3.0f}, 3.0f, Hex(0x000000, 0.5f));
    c.Fill(mark, Hex(palette::WARNING_YELLOW));
    return c;
}

Canvas Operator() {
    Look l;
    l.background = Hex(0xBFD7FF);
    l.skin = Hex(SKINS[2]);
    l.hair = Hex(0x4A3020);
    l.hairStyle = BUN;
    l.clothes = Hex(palette::POLICE_BLUE);
    l.iris = Hex(IRISES[0]);
    l.head = {58.0f, 68.0f};
    l.eyes = 4;
    l.brows = 0;
    l.nose = 0;
    // Number 6 lands in the default case of `Mouth`, the full lips.
    l.mouth = 6;
    l.collar = SHIRT;
    l.earrings = true;
    l.blush = true;
    l.headset = true;
    Canvas c = Draw(l);
    // Radio waves behind, to say "on the air".
    for (const float radius : {22.0f, 38.0f}) {
        // Added after `Draw`, so these arcs lie over the finished picture; their place in the
        // upper right keeps them off the head. They open upwards and are then turned 0.6 rad to
        // the right, away from her.
        c.Fill(Arc({206.0f, 60.0f}, radius, -0.7f - PI * 0.5f, 0.7f - PI * 0.5f, 6.0f).Rotated(0.6f, {206.0f, 60.0f}) &
                   Frame(),
               Hex(palette::POLICE_BLUE, 0.55f));
    }
    return c;
}

Canvas Police() {
    Look l;
    l.background = Hex(0xCFE0FF);
    l.skin = Hex(SKINS[3]);
    l.hair = Hex(0x2B2220);
    l.hairStyle = CROP;
    l.clothes = Hex(0x2F5BD0);
    l.iris = Hex(IRISES[0]);
    l.head = {60.0f, 70.0f};
    l.eyes = 0;
    l.brows = 2;
    l.nose = 1;
    l.mouth = 0;
    l.collar = SHIRT;
    // Shown because the collar above is a `SHIRT`.
    l.tie = true;
    l.hat = POLICE_CAP;
    // `DriverLook` never sets this or `POLICE_CAP`, so ordinary drivers can't look like the
    // officer.
    l.chestBadge = true;
    return Draw(l);
}

} // namespace

std::vector<Picture> PortraitPictures() {
    std::vector<Picture> out;
    for (int i = 0; i < DRIVER_COUNT; ++i) {
        char name[32];
        // Numbers in names start at 1 and are padded to two digits, so index 0 becomes Driver01.
        std::snprintf(name, sizeof(name), "Portraits/Driver%02d", i + 1);
        // The name is copied into a string, so the buffer can be reused. `i` is captured by value
        // because the recipe runs long after the loop; a reference would point at a variable that
        // no longer exists.
        out.push_back({name, [i] { return Draw(DriverLook(i)); }});
    }
    out.push_back({"Portraits/Criminal", Criminal});
    out.push_back({"Portraits/Operator", Operator});
    out.push_back({"Portraits/Police", Police});
    return out;
}

} // namespace genpictures
