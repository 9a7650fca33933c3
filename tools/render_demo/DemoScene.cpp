/*
 * Builds one complete frame as plain data, from its arguments alone, so equal arguments give an
 * equal frame. BuildDemoScene empties the list, sets camera and light, then appends meshes, the
 * laser, a world canvas and the screen interface, with small helpers that only append. The camera
 * has to be set before the read-out and the scan ring, which both use it. The position of the
 * first car is kept as the target and places the laser, the read-out and the ring. Interface
 * commands go in back to front.
 */
#include "DemoScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ViewProjection.h"

using namespace engine;

namespace {

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 INK{0.12f, 0.14f, 0.20f, 1.0f};

// Takes 0xRRGGBB and only divides by 255: 0xff5a4e has the bytes 255, 90 and 78 and becomes about
// (1.0, 0.353, 0.306).
glm::vec4 Rgb(int hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

void AddBox(DrawList& list, MeshId mesh, glm::vec3 centre, glm::vec3 size, glm::vec4 color,
            glm::mat4 rotation = glm::mat4(1.0f)) {
    // The matrices apply from right to left: scale, turn, then move. So size is measured along the
    // mesh's own axes before the rotation, and the turn does not shift the centre.
    list.meshes.push_back(
        {mesh, glm::translate(glm::mat4(1.0f), centre) * rotation * glm::scale(glm::mat4(1.0f), size), color});
}

// A low-poly car with its front towards -z (traffic drives that way).
void AddCar(DrawList& list, glm::vec3 at, glm::vec4 paint, bool police = false) {
    AddBox(list, MeshId::Box, at + glm::vec3(0.0f, 0.75f, 0.0f), {1.9f, 0.7f, 4.0f}, paint);
    // Lightens the cabin a little towards white. The sum works on alpha too, and 1 × 0.92 + 0.08
    // keeps an opaque paint opaque.
    AddBox(list, MeshId::Box, at + glm::vec3(0.0f, 1.38f, 0.35f), {1.6f, 0.6f, 2.0f}, paint * 0.92f + 0.08f);
    AddBox(list, MeshId::Box, at + glm::vec3(0.0f, 1.38f, -0.67f), {1.5f, 0.5f, 0.06f}, Rgb(0x9fd4ff));
    // The cylinder's length lies along y, so a quarter turn about z lays it along x as a wheel. At
    // 0.8 across with its centre at 0.4, the wheel just touches the height of at.
    const glm::mat4 axle = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    for (float x : {-0.95f, 0.95f}) {
        for (float z : {-1.3f, 1.3f}) {
            AddBox(list, MeshId::Cylinder, at + glm::vec3(x, 0.4f, z), {0.8f, 0.3f, 0.8f}, Rgb(0x2a2d33), axle);
        }
    }
    if (police) {
        AddBox(list, MeshId::Box, at + glm::vec3(-0.35f, 1.78f, 0.35f), {0.6f, 0.2f, 0.35f}, Rgb(0xff3b3b));
        AddBox(list, MeshId::Box, at + glm::vec3(0.35f, 1.78f, 0.35f), {0.6f, 0.2f, 0.35f}, Rgb(0x2f7bff));
        // The band is 1.95 wide against the body's 1.9, so it stands out 0.025 on each side
        // instead of sharing a surface with the paint and flickering.
        AddBox(list, MeshId::Box, at + glm::vec3(0.0f, 0.78f, 0.0f), {1.95f, 0.25f, 2.2f}, Rgb(0x1d2b53));
    }
}

void AddTree(DrawList& list, glm::vec3 at, float size) {
    // Half of the 1.6 height is 0.8, so the trunk stands on at. The crown reaches down to 1.2 and
    // hides the trunk's top; everything scales with size.
    AddBox(list, MeshId::Cylinder, at + glm::vec3(0.0f, 0.8f * size, 0.0f), {0.35f * size, 1.6f * size, 0.35f * size},
           Rgb(0x8a5a3b));
    AddBox(list, MeshId::Sphere, at + glm::vec3(0.0f, 2.2f * size, 0.0f), glm::vec3(2.0f * size), Rgb(0x3fae5a));
}

UIRect Rect(float x, float y, float w, float h) {
    return {{x, y}, {w, h}};
}

// Text centred on (cx, cy): horizontally by measure, vertically on the capital letters.
void AddCentredText(std::vector<UICommand>& ui, const FontAtlas& font, const std::string& text, float size,
                    glm::vec2 centre, glm::vec4 color, bool bold = false) {
    const float width = font.Measure(text, size).width;
    // The text position is the left end of the baseline. Capitals are taken as about 0.7 of the
    // text size, so the baseline goes half of that below the centre: 7 units for size 20.
    ui.push_back(UITextCmd{text, size, color, {centre.x - width * 0.5f, centre.y - 0.35f * size}, bold});
}

void AddButton(std::vector<UICommand>& ui, const FontAtlas& font, UIRect rect, glm::vec4 face, glm::vec4 rim,
               const std::string& label, float textSize) {
    // Tied to the height, so tall and low buttons keep the same shape: a height of 84 gives a
    // radius of 25.2.
    const float radius = rect.size.y * 0.3f;
    // A darker slab under the face gives the pressed-in phone-button look.
    ui.push_back(
        UIRoundedRectCmd{Rect(rect.position.x, rect.position.y - 6.0f, rect.size.x, rect.size.y), radius, rim});
    ui.push_back(UIRoundedRectCmd{rect, radius, face, 3.0f, rim});
    AddCentredText(ui, font, label, textSize, rect.position + rect.size * 0.5f, WHITE, true);
}

}  // namespace

void BuildDemoScene(DrawList& list, const FontAtlas& font, int width, int height, float time) {
    list.Clear();
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // The smaller ratio wins so that the layout fits both ways: 900 × 1000 gives min(2, 1.25) =
    // 1.25. Widths derived from w still stretch to the full window.
    const float s = std::min(w / 450.0f, h / 800.0f);  // UI scale against a 450 × 800 layout

    list.camera.position = {13.0f, 9.5f, -15.0f};
    // Angles are pitch, yaw and roll in radians. Applied to +z, this tips the view down by 24
    // degrees and turns it 28 degrees towards -x, back over the road from x = 13.
    list.camera.rotation = glm::quat(glm::vec3(glm::radians(24.0f), glm::radians(-28.0f), 0.0f));
    list.camera.verticalFovDegrees = 55.0f;
    list.camera.nearClip = 0.3f;
    list.camera.farClip = 400.0f;
    list.camera.clearColor = Rgb(0x8fd3ff);
    list.light.direction = {-0.4f, -1.0f, 0.55f};
    list.light.color = glm::vec3(0.75f);
    list.light.ambient = glm::vec3(0.42f);

    // Ground, road, kerbs and markings.
    AddBox(list, MeshId::Plane, {0.0f, 0.0f, 60.0f}, {400.0f, 1.0f, 400.0f}, Rgb(0x7cc96b));
    // The road's top is at 0.02 + 0.05 = 0.07. The markings reach 0.085, enough to show above it
    // without sharing its surface.
    AddBox(list, MeshId::Box, {0.0f, 0.02f, 60.0f}, {12.0f, 0.1f, 400.0f}, Rgb(0x474c57));
    // Each kerb is 1.2 wide around 6.6, so its inner edge meets the road's edge at 6.0 and its
    // outer edge meets the bay at 7.2.
    for (float x : {-6.6f, 6.6f}) {
        AddBox(list, MeshId::Box, {x, 0.1f, 60.0f}, {1.2f, 0.2f, 400.0f}, Rgb(0xd9d4c7));
    }
    for (float x : {-5.6f, 5.6f}) {
        AddBox(list, MeshId::Box, {x, 0.075f, 60.0f}, {0.18f, 0.02f, 400.0f}, Rgb(0xf2f2f2));
    }
    // Dashes at x = -2 and 2 part the lanes centred on -4, 0 and 4. Each is 3.2 long in a step of
    // 8, which leaves gaps of 4.8.
    for (float z = -30.0f; z < 200.0f; z += 8.0f) {
        for (float x : {-2.0f, 2.0f}) {
            AddBox(list, MeshId::Box, {x, 0.075f, z}, {0.18f, 0.02f, 3.2f}, Rgb(0xf2f2f2));
        }
    }
    // Bay where pulled-over cars stop, beside the patrol car.
    AddBox(list, MeshId::Box, {9.6f, 0.03f, 4.0f}, {4.8f, 0.1f, 14.0f}, Rgb(0x5b606b));

    // Traffic drives towards -z; the scene loops every few seconds.
    const float drift = std::fmod(time * 6.0f, 24.0f);
    // Paints and cars are paired by index, so a new car needs a paint as well.
    const glm::vec4 paints[] = {Rgb(0xff5a4e), Rgb(0xffc93c), Rgb(0x4e8cff),
                                Rgb(0xf5f5f5), Rgb(0xff8a3d), Rgb(0x9b6bff)};
    const glm::vec3 cars[] = {{0.0f, 0.05f, 6.0f},  {-4.0f, 0.05f, 18.0f}, {4.0f, 0.05f, 26.0f},
                              {0.0f, 0.05f, 40.0f}, {-4.0f, 0.05f, 55.0f}, {4.0f, 0.05f, 70.0f}};
    glm::vec3 target{};
    for (size_t i = 0; i < std::size(cars); ++i) {
        // The first car stands still, which keeps the laser, the read-out and the scan ring on a
        // fixed target.
        const glm::vec3 at = cars[i] - glm::vec3(0.0f, 0.0f, i == 0 ? 0.0f : drift);
        AddCar(list, at, paints[i]);
        if (i == 0) {
            target = at;
        }
    }
    // The height 0.08 is the top of the bay (0.03 + 0.05), so the wheels rest on it.
    const glm::vec3 cop{9.6f, 0.08f, 0.0f};
    AddCar(list, cop, WHITE, true);
    for (float z = -20.0f; z < 160.0f; z += 13.0f) {
        // Sine and cosine of z vary place and size without random numbers, so the trees stay put
        // from frame to frame. Sizes run from 0.75 to 1.25.
        AddTree(list, {15.5f + 2.0f * std::sin(z), 0.0f, z}, 1.0f + 0.25f * std::cos(z * 0.7f));
        AddTree(list, {-13.0f - 1.5f * std::cos(z), 0.0f, z + 5.0f}, 1.1f);
    }

    // The laser from the patrol car's roof to the target car.
    list.lines.push_back(
        {{cop + glm::vec3(-0.6f, 1.7f, 0.6f), target + glm::vec3(0.0f, 1.0f, 0.0f)}, 0.09f, Rgb(0xff2d55, 0.85f)});

    // Speed read-out over the target car on a world canvas turned towards the camera.
    WorldCanvas readout;
    // The scale turns 180 × 80 canvas units into 3.6 × 1.6 world units. Reusing the camera's
    // rotation keeps the panel parallel to the screen, and it turns about its middle because its
    // rectangle is centred on the origin.
    readout.model = glm::translate(glm::mat4(1.0f), target + glm::vec3(0.0f, 3.2f, 0.0f)) *
                    glm::mat4_cast(list.camera.rotation) * glm::scale(glm::mat4(1.0f), glm::vec3(0.02f));
    readout.commands.push_back(
        UIRoundedRectCmd{Rect(-90.0f, -40.0f, 180.0f, 80.0f), 26.0f, Rgb(0xff3b3b), 5.0f, WHITE});
    {
        const std::string label = "72 km/h";
        const float width72 = font.Measure(label, 44.0f).width;
        // -15 is close to 0.35 × 44, the same centring on capitals as in AddCentredText.
        readout.commands.push_back(UITextCmd{label, 44.0f, WHITE, {-width72 * 0.5f, -15.0f}, true});
    }
    list.canvases.push_back(std::move(readout));

    auto& ui = list.ui;
    // Top bar: day pill, money, progress.
    ui.push_back(UIRoundedRectCmd{Rect(0.0f, h - 64.0f * s, w, 64.0f * s), 0.0f, Rgb(0x1d2b53, 0.82f)});
    AddCentredText(ui, font, "MONDAY", 26.0f * s, {w * 0.5f, h - 32.0f * s}, WHITE, true);
    ui.push_back(
        UIRoundedRectCmd{Rect(12.0f * s, h - 52.0f * s, 118.0f * s, 40.0f * s), 20.0f * s, Rgb(0x000000, 0.35f)});
    ui.push_back(UIRoundedRectCmd{Rect(18.0f * s, h - 46.0f * s, 28.0f * s, 28.0f * s), 14.0f * s, Rgb(0x4cd964)});
    AddCentredText(ui, font, "$", 20.0f * s, {32.0f * s, h - 32.0f * s}, WHITE, true);
    ui.push_back(UITextCmd{"1,250", 22.0f * s, WHITE, {54.0f * s, h - 40.0f * s}, true});
    // Speed-limit sign.
    const glm::vec2 sign{w - 40.0f * s, h - 32.0f * s};
    // A radius of half the side makes the square a circle.
    ui.push_back(UIRoundedRectCmd{Rect(sign.x - 24.0f * s, sign.y - 24.0f * s, 48.0f * s, 48.0f * s), 24.0f * s, WHITE,
                                  6.0f * s, Rgb(0xff3b3b)});
    AddCentredText(ui, font, "60", 20.0f * s, sign, INK, true);

    // Progress bar of the day.
    const UIRect bar = Rect(40.0f * s, h - 96.0f * s, w - 80.0f * s, 18.0f * s);
    ui.push_back(UIRoundedRectCmd{bar, 9.0f * s, Rgb(0x1d2b53, 0.55f), 2.0f * s, WHITE});
    // Inset by 4 on every side: the 18 high track leaves 10, and the radius of 5 keeps the ends
    // round.
    UIRoundedRectCmd progress{
        Rect(bar.position.x + 4.0f * s, bar.position.y + 4.0f * s, bar.size.x - 8.0f * s, bar.size.y - 8.0f * s),
        5.0f * s, Rgb(0x4cd964)};
    // The rectangle keeps its full length and the fill shows 62% of it. At 450 × 800 that is about
    // 224 of 362 units.
    progress.fill = {UIFillMethod::Horizontal, 0.62f, UIFillOrigin::Default, true};
    ui.push_back(progress);

    // Scan ring around the target car on screen, filling clockwise from the top.
    const glm::vec3 onScreen =
        ViewProjection::WorldToScreen(list.camera, target + glm::vec3(0.0f, 0.9f, 0.0f), width, height);
    // Perspective would put a point behind the camera at a mirrored place, so the rings are drawn
    // only for a positive z.
    if (onScreen.z > 0.0f) {
        const float r = 52.0f * s;
        const UIRect ring = Rect(onScreen.x - r, onScreen.y - r, 2.0f * r, 2.0f * r);
        // The face is fully transparent, so only the rim shows: first a pale full circle, then the
        // yellow part over it.
        ui.push_back(UIRoundedRectCmd{ring, r, glm::vec4(0.0f), 9.0f * s, Rgb(0xffffff, 0.35f)});
        UIRoundedRectCmd fillRing{ring, r, glm::vec4(0.0f), 9.0f * s, Rgb(0xffd60a)};
        // The fill runs from half to full: 0.6 at time 0, close to 1 just before 3.2 seconds, then
        // back to 0.5, with a period of 4 seconds.
        fillRing.fill = {UIFillMethod::Radial360, 0.5f + 0.5f * std::fmod(time * 0.25f + 0.2f, 1.0f),
                         UIFillOrigin::Default, true};
        ui.push_back(fillRing);
    }

    // Hint card with wrapped text.
    const float cardWidth = w - 48.0f * s;
    const float textSize = 17.0f * s;
    // The wrap width leaves 16 units of padding on each side, matching the text's start at 40 in a
    // card that starts at 24.
    const auto lines = font.Wrap("Drag to aim the laser at a car. Cars over the limit show their speed in red.",
                                 textSize, cardWidth - 32.0f * s);
    const float lineHeight = font.LineHeight(textSize);
    const float cardHeight = static_cast<float>(lines.size()) * lineHeight + 24.0f * s;
    // The card's bottom stays at 250 and its top rises with the number of lines, so longer text
    // grows away from the buttons.
    const float cardTop = 250.0f * s + cardHeight;
    ui.push_back(UIRoundedRectCmd{Rect(24.0f * s, cardTop - cardHeight, cardWidth, cardHeight), 16.0f * s,
                                  Rgb(0xffffff, 0.92f), 2.0f * s, Rgb(0x1d2b53, 0.25f)});
    for (size_t i = 0; i < lines.size(); ++i) {
        // y is a baseline: the first line drops by the padding of 12 and the font's ascent, and
        // each later one by a line height more.
        ui.push_back(
            UITextCmd{lines[i],
                      textSize,
                      INK,
                      {40.0f * s, cardTop - 12.0f * s - font.Ascent(textSize) - static_cast<float>(i) * lineHeight}});
    }

    // Action buttons.
    AddButton(ui, font, Rect(60.0f * s, 130.0f * s, w - 120.0f * s, 84.0f * s), Rgb(0xff9f1c), Rgb(0xc46a00),
              "PULL OVER", 34.0f * s);
    // Two equal buttons share the row: at a width of 450 each is 155 wide, from 60 to 215 and from
    // 235 to 390, with a gap of 20.
    AddButton(ui, font, Rect(60.0f * s, 36.0f * s, (w - 140.0f * s) * 0.5f, 64.0f * s), Rgb(0x2f7bff), Rgb(0x1c4fb0),
              "SCAN", 24.0f * s);
    AddButton(ui, font, Rect(w * 0.5f + 10.0f * s, 36.0f * s, (w - 140.0f * s) * 0.5f, 64.0f * s), Rgb(0xff3b5c),
              Rgb(0xb31f3a), "SPIKES", 24.0f * s);
}
