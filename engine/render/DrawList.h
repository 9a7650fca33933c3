#pragma once
// One frame's worth of things to draw, as plain data: filled by the game (later from components), read
// by a renderer, cleared and refilled next frame. Nothing here owns GPU state.
//
// World: left-handed, +x right, +y up, +z forward; a camera at identity rotation looks down +z.
// Screen UI: pixels, origin at the bottom-left corner, y up. Colours are straight (not premultiplied)
// RGBA in 0..1. World canvases use the same commands in canvas units on the canvas's local XY plane.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshId.h"

namespace engine {

// 0 is the renderer's built-in white texture; other ids come from IRenderer::CreateTexture.
using TextureId = uint32_t;

struct CameraDesc {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity looks down +z with +y up
    float verticalFovDegrees = 60.0f;
    float nearClip = 0.3f;    // world units, > 0
    float farClip = 1000.0f;  // world units, > nearClip
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Where on the target the 3-D pass draws: x, y (bottom-left corner), width, height as shares of the
    // target, clamped to it. Outside it is black; an empty rect draws no 3-D pass at all.
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
};

struct DirectionalLight {
    glm::vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels (need not be normalised)
    glm::vec3 color{1.0f};
    glm::vec3 ambient{0.35f};
};

struct MeshDraw {
    MeshId mesh = MeshId::Box;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};  // alpha below 1 draws blended after the opaque meshes
};

// A polyline drawn as a camera-facing ribbon, unlit (the laser beam).
struct LineDraw {
    std::vector<glm::vec3> points;  // at least two; fewer draws nothing
    float width = 0.1f;             // world units, the full ribbon width
    glm::vec4 color{1.0f, 0.0f, 0.0f, 1.0f};
};

struct UIRect {
    glm::vec2 position{0.0f};  // bottom-left corner
    glm::vec2 size{0.0f};      // width and height; empty or negative draws nothing
};

enum class UIFillMethod : int32_t { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };
// Where a fill starts. Default: the left edge (horizontal), the bottom (vertical), the top (radial).
enum class UIFillOrigin : int32_t { Default = 0, Bottom = 1, Right = 2, Top = 3, Left = 4 };

// Hides part of an element: the shown part grows with amount (0 shows nothing, 1 everything).
struct UIFill {
    UIFillMethod method = UIFillMethod::None;
    float amount = 1.0f;  // 0..1, clamped
    UIFillOrigin origin = UIFillOrigin::Default;
    bool clockwise = true;  // radial only
};

// A filled rectangle with rounded corners and an optional outline drawn inside its edge.
// A ring: fill colour with alpha 0, outline width = ring thickness, radius = half the size.
struct UIRoundedRectCmd {
    UIRect rect{};
    float cornerRadius = 0.0f;  // clamped to half the smaller side
    glm::vec4 fillColor{1.0f};
    float outlineWidth = 0.0f;  // inside the rect; 0 for none
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    UIFill fill{};
};

struct UIImageCmd {
    UIRect rect{};
    TextureId texture = 0;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (bottom-left), u1, v1; v = 0 is the image's bottom row
    glm::vec4 tint{1.0f};
    float cornerRadius = 0.0f;
    UIFill fill{};
};

// One run of text; '\n' starts a new line one line height lower. Unknown characters draw as '?'.
struct UITextCmd {
    std::string text;        // UTF-8
    float fontSize = 16.0f;  // em size in pixels (canvas units on a world canvas)
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 position{0.0f};  // left end of the first line's baseline
    bool bold = false;         // faux bold: the glyph edges are pushed outwards
    int face = 0;              // the font atlas face (0: the main font)
    float outlineWidth = 0.0f; // em fraction of fontSize drawn around the glyphs, behind them; 0 for none
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// Clips everything up to the matching pop to the rect, intersected with any enclosing clip.
struct UIPushClipCmd {
    UIRect rect{};
};
struct UIPopClipCmd {};

using UICommand = std::variant<UIRoundedRectCmd, UIImageCmd, UITextCmd, UIPushClipCmd, UIPopClipCmd>;

// The sprite a particle quad shows, drawn by the particle shader (no texture): a soft round puff, a hard
// disc, a square (confetti, bits) or a streak with soft ends (sparks, usually stretched along its motion).
enum class ParticleSprite : uint8_t { SoftRound = 0, Disc = 1, Square = 2, Streak = 3 };
constexpr int PARTICLE_SPRITE_COUNT = 4;
// Alpha covers what is behind; Additive adds light (fire cores, sparks) and never darkens.
enum class ParticleBlend : uint8_t { Alpha = 0, Additive = 1 };
// World quads draw in the 3-D pass after the lines (depth tested, no depth write); ScreenOverlay ones
// are in pixels and draw over the whole screen UI.
enum class ParticleLayer : uint8_t { World = 0, ScreenOverlay = 1 };

// One particle: a quad that faces the camera, or one lengthened along `stretch`. Quads of the same
// sprite, blend and layer draw in one call (alpha-blended world quads far to near).
struct ParticleQuad {
    glm::vec3 position{0.0f}; // centre (the head of a stretched quad): world units, or overlay pixels
    float rotation = 0.0f;    // radians, counter-clockwise as seen; unused when stretched
    glm::vec2 size{1.0f};     // full width and height in the same units
    glm::vec3 stretch{0.0f};  // the quad trails back along -stretch from its head; zero for a billboard
    glm::vec4 color{1.0f};    // straight RGBA; alpha 0 draws nothing
    ParticleSprite sprite = ParticleSprite::SoftRound;
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleLayer layer = ParticleLayer::World;
};

// A UI drawn in the 3-D pass: canvas units map through the model matrix onto the world, with depth test.
struct WorldCanvas {
    glm::mat4 model{1.0f};
    std::vector<UICommand> commands;  // in drawing order

    // Appends a command built in place; see DrawList::AddUI.
    template <class T> void Add(T command) { commands.emplace_back(std::in_place_type<T>, std::move(command)); }
};

struct DrawList {
    CameraDesc camera;
    DirectionalLight light;
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    std::vector<WorldCanvas> canvases;  // drawn after the opaque meshes, in order
    std::vector<UICommand> ui;          // screen space, in drawing order, over everything
    std::vector<ParticleQuad> particles; // any order: the frame plan batches and sorts them

    // Appends a screen UI command built in place. Prefer it to ui.push_back(UICommand{...}): moving a whole
    // variant that may hold a string trips a false -Wrestrict warning in GCC 12 optimised builds.
    template <class T> void AddUI(T command) { ui.emplace_back(std::in_place_type<T>, std::move(command)); }

    // Empties every list; the top-level lists keep their capacity for the next frame.
    void Clear();
};

}  // namespace engine
