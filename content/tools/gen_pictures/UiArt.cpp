// Interface art: sign, bars, buttons, panels and frames, plus the target-car photos the radio
// operator shows. The white pieces are meant to be tinted; 9-slice borders are listed in README.md.

#include <cmath>

#include "Palette.h"
#include "Pictures.h"

namespace genpictures {
namespace {

const Color WHITE = Hex(palette::PAPER);

Vec2 Mid(int w, int h) {
    return {static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
}

// A round speed-limit sign without its number (the interface writes that).
Canvas SpeedLimitSign() {
    Canvas c(256, 256);
    const Vec2 m = Mid(256, 256);
    c.Shadow(Circle(m, 120.0f), {0.0f, 5.0f}, 4.0f, Hex(palette::INK, 0.3f));
    c.Fill(Circle(m, 121.0f), WHITE);
    c.Fill(Ring(m, 101.0f, 34.0f),
           Linear({0.0f, 10.0f}, Hex(palette::SIREN_RED), {0.0f, 246.0f}, Hex(palette::BAD_RED)));
    c.Fill(Ring(m, 121.0f, 2.0f), Hex(0xB9C0CC));
    return c;
}

Canvas ProgressBarFrame() {
    Canvas c(256, 48);
    const Shape pill = Box({128.0f, 24.0f}, {124.0f, 20.0f}, 20.0f);
    c.Fill(pill, Hex(palette::INK, 0.35f));
    c.Fill(pill.Grow(-1.0f).Outline(6.0f), WHITE);
    return c;
}

Canvas ProgressBarFill() {
    Canvas c(256, 48);
    const Shape pill = Box({128.0f, 24.0f}, {118.0f, 14.0f}, 14.0f);
    c.Fill(pill, Linear({0.0f, 10.0f}, WHITE, {0.0f, 38.0f}, Hex(0xD5DAE3)));
    c.Fill(Box({128.0f, 17.0f}, {108.0f, 3.0f}, 3.0f), Hex(0xFFFFFF, 0.9f));
    return c;
}

// A white button face over a grey lip: tinted, the lip becomes a darker shade of the same colour.
Canvas RoundedButton() {
    Canvas c(128, 128);
    c.Fill(Box({64.0f, 68.0f}, {60.0f, 56.0f}, 30.0f), Hex(palette::SHADE));
    c.Fill(Box({64.0f, 60.0f}, {60.0f, 56.0f}, 30.0f), Linear({0.0f, 8.0f}, WHITE, {0.0f, 112.0f}, Hex(0xEEF1F6)));
    return c;
}

Canvas Panel() {
    Canvas c(128, 128);
    const Shape panel = Box({64.0f, 62.0f}, {56.0f, 56.0f}, 26.0f);
    c.Shadow(panel, {0.0f, 4.0f}, 4.0f, Hex(palette::INK, 0.28f));
    c.Fill(panel, WHITE);
    return c;
}

Canvas RingPicture() {
    Canvas c(256, 256);
    c.Fill(Ring(Mid(256, 256), 112.0f, 28.0f), WHITE);
    return c;
}

Canvas Disc() {
    Canvas c(128, 128);
    c.Fill(Circle(Mid(128, 128), 60.0f), WHITE);
    return c;
}

Canvas RadioWaves() {
    Canvas c(128, 128);
    const Vec2 m = Mid(128, 128);
    c.Fill(Circle(m, 10.0f), WHITE);
    for (const float r : {26.0f, 44.0f}) {
        c.Fill(Arc(m, r, -0.75f, 0.75f, 9.0f), WHITE);
        c.Fill(Arc(m, r, PI - 0.75f, PI + 0.75f, 9.0f), WHITE);
    }
    return c;
}

// The bezel of the laptop's screen; the record shows through the transparent middle.
Canvas LaptopFrame() {
    Canvas c(512, 352);
    const Vec2 m = Mid(512, 352);
    const Shape bezel = Box(m, {250.0f, 170.0f}, 26.0f);
    c.Shadow(bezel, {0.0f, 6.0f}, 5.0f, Hex(palette::INK, 0.35f));
    c.Fill(bezel, Linear({0.0f, 6.0f}, Hex(0x3A4050), {0.0f, 346.0f}, Hex(0x23262F)));
    c.Fill(bezel.Grow(-2.0f).Outline(2.0f), Hex(0x5A6275));
    const Shape screen = Box({m.x, m.y - 4.0f}, {226.0f, 144.0f}, 10.0f);
    c.Erase(screen);
    c.Fill(screen.Grow(2.0f).Outline(3.0f), Hex(0x111318));
    c.Fill(Circle({m.x, 13.0f}, 4.0f), Hex(0x111318));
    c.Fill(Circle({m.x, 13.0f}, 1.5f), Hex(0x3A6BFF));
    c.Fill(Circle({m.x + 228.0f, 339.0f}, 3.0f), Hex(palette::GOOD_GREEN));
    return c;
}

// A snapshot pinned up with tape; the photo shows through the middle.
Canvas TargetCarFrame() {
    Canvas c(256, 192);
    const Vec2 m = Mid(256, 192);
    const Shape frame = Box(m, {120.0f, 88.0f}, 10.0f);
    c.Shadow(frame, {0.0f, 4.0f}, 4.0f, Hex(palette::INK, 0.3f));
    c.Fill(frame, WHITE);
    c.Erase(Box({m.x, m.y - 4.0f}, {108.0f, 72.0f}, 4.0f));
    const Shape tape = Box({m.x, 10.0f}, {34.0f, 10.0f}, 2.0f).Rotated(-0.08f, {m.x, 10.0f});
    c.Fill(tape, Hex(palette::WARNING_YELLOW, 0.8f));
    return c;
}

struct CarBody {
    uint32_t colour;
    std::vector<Vec2> cabin; // roof outline above the body, front on the right
    float bodyTop;
};

// A side view of a car in the street, as a speed camera would catch it.
Canvas CarPhoto(const CarBody& car) {
    Canvas c(256, 192);
    c.Fill(Box({128.0f, 96.0f}, {128.0f, 96.0f}), Linear({0.0f, 0.0f}, Hex(0x8FD3FF), {0.0f, 140.0f}, Hex(0xE6F6FF)));
    c.Fill(Circle({212.0f, 40.0f}, 18.0f), Hex(0xFFE066));
    for (const Vec2 b : {Vec2{30.0f, 118.0f}, Vec2{76.0f, 110.0f}, Vec2{190.0f, 116.0f}}) {
        c.Fill(Box(b, {26.0f, 40.0f}, 4.0f), Hex(0xB9CBE0));
    }
    c.Fill(Box({128.0f, 172.0f}, {128.0f, 22.0f}), Hex(0x555B6B));
    c.Fill(Box({128.0f, 152.0f}, {128.0f, 3.0f}), Hex(0xC9CFDB));
    for (int i = 0; i < 4; ++i) {
        c.Fill(Box({32.0f + 64.0f * static_cast<float>(i), 178.0f}, {16.0f, 2.5f}), Hex(0xFFFFFF, 0.8f));
    }
    const Color body = Hex(car.colour);
    c.Shadow(Ellipse({128.0f, 160.0f}, {104.0f, 6.0f}), {0.0f, 0.0f}, 3.0f, Hex(0x000000, 0.45f));
    const Shape cabin = Polygon(car.cabin).Grow(6.0f);
    const Shape hull = Box({128.0f, (car.bodyTop + 146.0f) * 0.5f}, {100.0f, (146.0f - car.bodyTop) * 0.5f}, 14.0f);
    c.Fill(cabin | hull, Linear({0.0f, car.bodyTop - 40.0f}, Lighter(body, 0.2f), {0.0f, 146.0f}, Darker(body, 0.15f)));
    c.Fill(cabin.Grow(-9.0f) & Box({128.0f, car.bodyTop - 40.0f}, {120.0f, 38.0f}),
           Linear({0.0f, car.bodyTop - 50.0f}, Hex(0x9FD4F5), {0.0f, car.bodyTop}, Hex(0x4F86C6)));
    c.Fill(Line({128.0f, 40.0f}, {128.0f, car.bodyTop}, 8.0f) & cabin, Lighter(body, 0.1f));
    c.Fill(Line({40.0f, car.bodyTop + 14.0f}, {216.0f, car.bodyTop + 14.0f}, 2.0f), Darker(body, 0.3f));
    c.Fill(Box({108.0f, car.bodyTop + 20.0f}, {7.0f, 2.0f}, 1.0f) |
               Box({160.0f, car.bodyTop + 20.0f}, {7.0f, 2.0f}, 1.0f),
           Darker(body, 0.35f));
    c.Fill(Box({222.0f, car.bodyTop + 10.0f}, {6.0f, 5.0f}, 2.0f), Hex(0xFFF3B0));
    c.Fill(Box({33.0f, car.bodyTop + 10.0f}, {5.0f, 5.0f}, 2.0f), Hex(palette::SIREN_RED));
    c.Fill(Box({128.0f, 142.0f}, {102.0f, 5.0f}, 4.0f), Darker(body, 0.4f));
    for (const float x : {72.0f, 184.0f}) {
        c.Fill(Circle({x, 146.0f}, 21.0f), Hex(0x22252E));
        c.Fill(Circle({x, 146.0f}, 10.0f), Hex(0xC9CFDB));
        c.Fill(Circle({x, 146.0f}, 4.0f), Hex(0x777F90));
    }
    return c;
}

// The tail of a speech bubble (white with the bubble's ink edge), 180 x 128 for 90 x 64 interface units:
// its base runs along the top edge, where it overlaps the bubble's own edge and hides it, and its tip
// points down at the speaker. `up` turns it to point up from a bubble's top edge.
Canvas BubbleTail(bool up) {
    Canvas c(180, 128);
    const float edge = 12.0f; // the bubble's 6-unit outline
    const std::vector<Vec2> outer = {{28.0f, -4.0f}, {152.0f, -4.0f}, {76.0f, 124.0f}};
    const std::vector<Vec2> inner = {
        {28.0f + edge * 1.6f, -4.0f}, {152.0f - edge * 1.6f, -4.0f}, {76.0f + edge * 0.15f, 124.0f - edge * 2.1f}};
    Shape ink = Polygon(outer);
    Shape paper = Polygon(inner);
    if (up) {
        ink = ink.ScaledY(-1.0f, 64.0f);
        paper = paper.ScaledY(-1.0f, 64.0f);
    }
    c.Fill(ink, Hex(palette::INK));
    c.Fill(paper, WHITE);
    return c;
}

} // namespace

std::vector<Picture> UiPictures() {
    return {
        {"UI/SpeedLimitSign", SpeedLimitSign},
        {"UI/ProgressBarFrame", ProgressBarFrame},
        {"UI/ProgressBarFill", ProgressBarFill},
        {"UI/RoundedButton", RoundedButton},
        {"UI/Panel", Panel},
        {"UI/Ring", RingPicture},
        {"UI/Disc", Disc},
        {"UI/RadioWaves", RadioWaves},
        {"UI/LaptopFrame", LaptopFrame},
        {"UI/TargetCarFrame", TargetCarFrame},
        {"UI/BubbleTailDown", [] { return BubbleTail(false); }},
        {"UI/BubbleTailUp", [] { return BubbleTail(true); }},
        {"TargetCars/TargetCar01",
         [] {
             return CarPhoto({palette::BAD_RED, {{70, 98}, {96, 64}, {166, 64}, {196, 98}}, 98.0f});
         }},
        {"TargetCars/TargetCar02",
         [] {
             return CarPhoto({palette::POLICE_BLUE, {{44, 98}, {64, 60}, {160, 60}, {186, 98}}, 98.0f});
         }},
        {"TargetCars/TargetCar03",
         [] {
             return CarPhoto({palette::WARNING_YELLOW, {{34, 100}, {38, 50}, {178, 50}, {208, 100}}, 100.0f});
         }},
        {"TargetCars/TargetCar04",
         [] {
             return CarPhoto({0x8E5CE0, {{84, 108}, {114, 80}, {162, 80}, {204, 108}}, 108.0f});
         }},
        // The bank robber's black saloon and the jewel thief's silver sports car, for dispatch's chases.
        {"TargetCars/TargetCar05",
         [] {
             return CarPhoto({0x23252C, {{62, 100}, {92, 62}, {168, 62}, {198, 100}}, 100.0f});
         }},
        {"TargetCars/TargetCar06",
         [] {
             return CarPhoto({0xBFC5CF, {{88, 108}, {118, 82}, {164, 82}, {206, 108}}, 108.0f});
         }},
    };
}

} // namespace genpictures
