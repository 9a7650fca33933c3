// Real pixels from an offscreen GL context (Mesa's EGL works without a display). Machines without EGL
// skip these tests with the reason instead of failing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ViewProjection.h"
#include "engine/render/Window.h"

// Mesa's EGL and software rasteriser keep a few small allocations until the process ends. Under the
// leak checker those drivers stay mapped (so their frames have names) and their own leaks are ignored.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\nleak:swrast_dri.so\nleak:kms_swrast_dri.so\nleak:libglapi.so\n";
}

namespace {

void KeepGLDriversMapped() {
    for (const char* library : {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }
}

constexpr int W = 64;
constexpr int H = 64;
const glm::vec4 CLEAR{0.0f, 0.0f, 1.0f, 1.0f};

class EngineRenderGL : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        KeepGLDriversMapped();
        s_window = engine::Window::CreateOffscreen(W, H);
        if (!s_window) {
            s_reason = "no offscreen GL context (SDL offscreen driver / EGL unavailable)";
            return;
        }
        s_font = engine::FontAtlas::Load("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
        if (s_font) {
            s_font->AddFaceFile("/usr/share/fonts/truetype/lato/Lato-Black.ttf");
        }
        s_renderer = engine::GLRenderer::Create(s_font.get());
        if (!s_renderer) {
            s_reason = "the GL renderer could not start on the offscreen context";
        }
    }
    static void TearDownTestSuite() {
        s_renderer.reset();
        s_font.reset();
        s_window.reset();
    }
    void SetUp() override {
        if (!s_renderer) {
            GTEST_SKIP() << s_reason;
        }
        m_list.camera.clearColor = CLEAR;
    }

    std::vector<uint8_t> Draw() {
        s_window->BindFramebuffer();
        s_renderer->Render(m_list, W, H);
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(s_renderer->ReadPixels(0, 0, W, H, pixels));
        return pixels;
    }
    static glm::ivec4 At(const std::vector<uint8_t>& pixels, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    engine::DrawList m_list;
    static inline std::unique_ptr<engine::Window> s_window;
    static inline std::unique_ptr<engine::FontAtlas> s_font;
    static inline std::unique_ptr<engine::GLRenderer> s_renderer;
    static inline std::string s_reason;
};

} // namespace

TEST_F(EngineRenderGL, RoundedRectFillsItsCentreAndLeavesTheCornerClear) {
    m_list.ui.push_back(engine::UIRoundedRectCmd{{{8.0f, 8.0f}, {48.0f, 48.0f}}, 16.0f, {1.0f, 0.0f, 0.0f, 1.0f}});
    const auto pixels = Draw();
    EXPECT_EQ(At(pixels, 32, 32), glm::ivec4(255, 0, 0, 255));
    // (9, 9) is inside the rect's bounds but outside the corner's 16-pixel arc.
    EXPECT_EQ(At(pixels, 9, 9), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(At(pixels, 2, 32), glm::ivec4(0, 0, 255, 255));
    // Along the edge away from the corners the rect is solid.
    EXPECT_EQ(At(pixels, 32, 9), glm::ivec4(255, 0, 0, 255));
}

TEST_F(EngineRenderGL, OutlineDrawsInsideTheEdgeAndRadialFillRunsClockwiseFromTheTop) {
    // A ring (transparent fill, 8-pixel outline) a quarter filled: only the top-right quadrant shows.
    engine::UIRoundedRectCmd ring{{{0.0f, 0.0f}, {64.0f, 64.0f}}, 32.0f, {0, 0, 0, 0}, 8.0f, {1, 1, 1, 1}};
    ring.fill = {engine::UIFillMethod::Radial360, 0.25f};
    m_list.ui.push_back(ring);
    const auto pixels = Draw();
    const glm::ivec4 white(255, 255, 255, 255);
    const glm::ivec4 clear(0, 0, 255, 255);
    EXPECT_EQ(At(pixels, 32 + 19, 32 + 19), white); // top-right, on the ring
    EXPECT_EQ(At(pixels, 32 - 19, 32 + 19), clear); // top-left
    EXPECT_EQ(At(pixels, 32 + 19, 32 - 19), clear); // bottom-right
    EXPECT_EQ(At(pixels, 32, 32), clear);           // the hole
}

TEST_F(EngineRenderGL, HorizontalFillAndClipHideTheRightPart) {
    engine::UIRoundedRectCmd bar{{{0.0f, 0.0f}, {64.0f, 32.0f}}, 0.0f, {0, 1, 0, 1}};
    bar.fill = {engine::UIFillMethod::Horizontal, 0.5f};
    m_list.ui.push_back(bar);
    m_list.ui.push_back(engine::UIPushClipCmd{{{0.0f, 32.0f}, {16.0f, 32.0f}}});
    m_list.ui.push_back(engine::UIRoundedRectCmd{{{0.0f, 32.0f}, {64.0f, 32.0f}}, 0.0f, {1, 1, 0, 1}});
    m_list.ui.push_back(engine::UIPopClipCmd{});
    const auto pixels = Draw();
    EXPECT_EQ(At(pixels, 10, 10), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(At(pixels, 50, 10), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(At(pixels, 8, 48), glm::ivec4(255, 255, 0, 255));
    EXPECT_EQ(At(pixels, 40, 48), glm::ivec4(0, 0, 255, 255));
}

TEST_F(EngineRenderGL, BoxInFrontOfTheCameraIsLitAndPlusXIsOnTheRight) {
    m_list.light.direction = {0.0f, 0.0f, 1.0f}; // shining along the view, onto the face we see
    m_list.light.color = glm::vec3(0.5f);
    m_list.light.ambient = glm::vec3(0.5f);
    // A green box right of centre, a red one left of centre, both at z = 6.
    m_list.meshes.push_back({engine::MeshId::Box, glm::translate(glm::mat4(1.0f), {1.5f, 0.0f, 6.0f}), {0, 1, 0, 1}});
    m_list.meshes.push_back({engine::MeshId::Box, glm::translate(glm::mat4(1.0f), {-1.5f, 0.0f, 6.0f}), {1, 0, 0, 1}});
    const auto pixels = Draw();
    const glm::ivec4 right = At(pixels, 32 + 14, 32);
    const glm::ivec4 left = At(pixels, 32 - 14, 32);
    EXPECT_EQ(right, glm::ivec4(0, 255, 0, 255)); // ambient 0.5 + full lambert 0.5
    EXPECT_EQ(left, glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(At(pixels, 32, 32), glm::ivec4(0, 0, 255, 255));
}

TEST_F(EngineRenderGL, WorldCanvasIsHiddenBehindACloserMesh) {
    // A white canvas quad at z = 10 and a black box at z = 5 covering the left half of the view.
    engine::WorldCanvas canvas;
    canvas.model = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 10.0f});
    canvas.commands.push_back(engine::UIRoundedRectCmd{{{-4.0f, -4.0f}, {8.0f, 8.0f}}, 0.0f, {1, 1, 1, 1}});
    m_list.canvases.push_back(canvas);
    m_list.meshes.push_back({engine::MeshId::Box,
                             glm::translate(glm::mat4(1.0f), {-1.5f, 0.0f, 5.0f}) *
                                 glm::scale(glm::mat4(1.0f), glm::vec3(3.0f, 8.0f, 1.0f)),
                             {0, 0, 0, 1}});
    m_list.light.ambient = glm::vec3(1.0f);
    const auto pixels = Draw();
    EXPECT_EQ(At(pixels, 48, 32), glm::ivec4(255, 255, 255, 255));
    EXPECT_EQ(At(pixels, 16, 32), glm::ivec4(0, 0, 0, 255));
}

TEST_F(EngineRenderGL, TextDrawsInkInsideItsMeasuredBoxAndBoldDrawsMore) {
    ASSERT_NE(s_font, nullptr);
    m_list.camera.clearColor = {0, 0, 0, 1};
    const float width = s_font->Measure("II", 40.0f).width;
    auto countInk = [&](bool bold, int& outside) {
        m_list.ui = {engine::UITextCmd{"II", 40.0f, {1, 1, 1, 1}, {4.0f, 10.0f}, bold}};
        const auto pixels = Draw();
        int inside = 0;
        outside = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool lit = At(pixels, x, y).r > 128;
                // One pixel of slack for the antialiased edge.
                const bool in = x >= 3 && static_cast<float>(x) <= 5.0f + width && y >= 9 &&
                                static_cast<float>(y) <= 11.0f + s_font->Ascent(40.0f);
                (in ? inside : outside) += lit ? 1 : 0;
            }
        }
        return inside;
    };
    int outsideRegular = 0;
    int outsideBold = 0;
    const int regular = countInk(false, outsideRegular);
    const int bold = countInk(true, outsideBold);
    EXPECT_GT(regular, 100);
    EXPECT_EQ(outsideRegular, 0);
    EXPECT_GT(bold, regular + regular / 10);
}

TEST_F(EngineRenderGL, ImageTextureIsSampledAndTinted) {
    const uint8_t checker[] = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
    const engine::TextureId texture = s_renderer->CreateTexture(2, 2, checker);
    ASSERT_NE(texture, 0u);
    engine::UIImageCmd image;
    image.rect = {{0.0f, 0.0f}, {64.0f, 64.0f}};
    image.texture = texture;
    image.tint = {1.0f, 0.0f, 0.0f, 1.0f};
    image.uvRect = {0.0f, 0.0f, 0.25f, 0.25f}; // inside the bottom-left texel (white), clear of filtering
    m_list.ui.push_back(image);
    const auto pixels = Draw();
    EXPECT_EQ(At(pixels, 32, 32), glm::ivec4(255, 0, 0, 255));
    s_renderer->DestroyTexture(texture);
}

TEST_F(EngineRenderGL, PointerEventsArriveBottomUpInPixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 5;
    e.button.y = 10; // 10 rows below the top
    SDL_PushEvent(&e);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const auto events = s_window->PollEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, engine::WindowEventType::PointerDown);
    EXPECT_EQ(events[0].button, 0);
    EXPECT_EQ(events[0].position, glm::vec2(5.0f, static_cast<float>(H - 1 - 10)));
    EXPECT_EQ(events[1].type, engine::WindowEventType::Quit);
}

// A box on a white ground under a sun shining along +x, seen from above: the ground just past the box's +x side
// lies in its shadow, the ground on the -x side does not; with shadows off both are equally lit. The box's own
// lit top shows no acne.
TEST_F(EngineRenderGL, ABoxCastsItsShadowAwayFromTheSunOnlyWithShadowsOn) {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    const engine::QualitySettings::Values saved = quality.values();
    m_list.camera.position = {0.0f, 12.0f, -0.01f};
    m_list.camera.rotation = engine::LookRotation({0.0f, -1.0f, 0.001f}, {0.0f, 0.0f, 1.0f});
    m_list.camera.verticalFovDegrees = 50.0f;
    m_list.light.direction = {1.0f, -1.0f, 0.0f};
    m_list.light.color = glm::vec3(0.6f);
    m_list.light.ambient = glm::vec3(0.4f);
    m_list.meshes.push_back({engine::MeshId::Plane, glm::scale(glm::mat4(1.0f), glm::vec3(40.0f)), {1, 1, 1, 1}});
    m_list.meshes.push_back(
        {engine::MeshId::Box,
         glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f}) * glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)),
         {1, 0, 0, 1}});
    auto pixelOf = [&](glm::vec3 world) {
        const glm::vec3 screen = engine::ViewProjection::WorldToScreen(m_list.camera, world, W, H);
        return glm::ivec2(static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    const glm::ivec2 shaded = pixelOf({2.0f, 0.0f, 0.0f});
    const glm::ivec2 lit = pixelOf({-2.5f, 0.0f, 0.0f});
    const glm::ivec2 top = pixelOf({0.3f, 2.0f, 0.3f});
    // Ambient 0.4 and the sun at 45 degrees: 0.4 + 0.6 cos 45° of full colour.
    const int sunlit = static_cast<int>((0.4f + 0.6f * 0.70710678f) * 255.0f + 0.5f);
    for (const engine::ShadowQuality q :
         {engine::ShadowQuality::All, engine::ShadowQuality::HardOnly, engine::ShadowQuality::Disable}) {
        quality.SetShadows(q);
        const auto pixels = Draw();
        const glm::ivec4 ground = At(pixels, lit.x, lit.y);
        EXPECT_NEAR(ground.g, sunlit, 1) << engine::EnumDisplayName(q);
        // Only the ambient light reaches the shaded ground: 0.4 of white.
        const glm::ivec4 expectShaded = q == engine::ShadowQuality::Disable ? ground : glm::ivec4(102, 102, 102, 255);
        EXPECT_NEAR(At(pixels, shaded.x, shaded.y).r, expectShaded.r, 2) << engine::EnumDisplayName(q);
        EXPECT_NEAR(At(pixels, top.x, top.y).r, sunlit, 1) << engine::EnumDisplayName(q);
    }
    quality.Apply(saved);
}

// An outline is a rim of its own colour just outside the glyphs, drawn behind them: the fill keeps its pixels.
// The display face draws from the same atlas with its own shapes.
TEST_F(EngineRenderGL, OutlinedTextHasARimAroundTheFillAndTheDisplayFaceDrawsItsOwnGlyphs) {
    ASSERT_NE(s_font, nullptr);
    ASSERT_EQ(s_font->FaceCount(), 2);
    m_list.camera.clearColor = {0, 0, 0, 1};
    struct Counts {
        int white = 0;
        int red = 0;
    };
    auto draw = [&](int face, float outline) {
        engine::UITextCmd text{"HO", 40.0f, {1, 1, 1, 1}, {6.0f, 14.0f}};
        text.face = face;
        text.outlineWidth = outline;
        text.outlineColor = {1, 0, 0, 1};
        m_list.ui.clear();
        m_list.AddUI(text);
        const auto pixels = Draw();
        Counts c;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const glm::ivec4 p = At(pixels, x, y);
                c.white += p.r > 200 && p.g > 200 ? 1 : 0;
                c.red += p.r > 200 && p.g < 60 ? 1 : 0;
            }
        }
        return c;
    };
    for (const int face : {0, 1}) {
        const Counts plain = draw(face, 0.0f);
        const Counts outlined = draw(face, 0.1f);
        EXPECT_GT(plain.white, 100) << face;
        EXPECT_EQ(plain.red, 0) << face;
        EXPECT_GT(outlined.red, plain.white / 4) << face;
        EXPECT_NEAR(outlined.white, plain.white, plain.white / 10 + 2) << face;
    }
    // Lato Black's strokes are far heavier than Liberation Sans Regular's.
    EXPECT_GT(draw(1, 0.0f).white, draw(0, 0.0f).white * 5 / 4);
}

TEST_F(EngineRenderGL, ALetterboxedCameraDrawsInsideItsRectWithBlackBarsAndTheScreenUIOverEverything) {
    m_list.light.direction = {0.0f, 0.0f, 1.0f};
    m_list.light.color = glm::vec3(0.5f);
    m_list.light.ambient = glm::vec3(0.5f);
    // A red box straight ahead and a green one far to the right, where the full-window picture would show
    // it (x ≈ 59) but the narrowed picture does not reach.
    m_list.meshes.push_back({engine::MeshId::Box, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 6.0f}), {1, 0, 0, 1}});
    m_list.meshes.push_back({engine::MeshId::Box, glm::translate(glm::mat4(1.0f), {3.0f, 0.0f, 6.0f}), {0, 1, 0, 1}});
    // A white screen rect in the bottom-left corner, over the bar.
    m_list.ui.push_back(engine::UIRoundedRectCmd{{{0.0f, 0.0f}, {6.0f, 6.0f}}, 0.0f, {1, 1, 1, 1}});
    m_list.camera.viewportRect = {0.25f, 0.0f, 0.5f, 1.0f}; // pixels 16..47 across, the full height
    const auto pixels = Draw();
    const std::string png = ::testing::TempDir() + "patrolday-letterbox.png";
    EXPECT_TRUE(engine::Screenshot::WritePNG(png, pixels, W, H)) << png; // kept for looking at

    const glm::ivec4 black(0, 0, 0, 255);
    const glm::ivec4 clear(0, 0, 255, 255);
    for (const int y : {10, 32, 60}) {
        EXPECT_EQ(At(pixels, 8, y), black) << y;  // left bar
        EXPECT_EQ(At(pixels, 15, y), black) << y; // its last column
        EXPECT_EQ(At(pixels, 48, y), black) << y; // right bar, first column
        EXPECT_EQ(At(pixels, 59, y), black) << y; // no green box drawn over the bar
        EXPECT_EQ(At(pixels, 16, y), clear) << y; // the rect's own edges are the camera's
        EXPECT_EQ(At(pixels, 47, y), clear) << y;
    }
    EXPECT_EQ(At(pixels, 32, 32), glm::ivec4(255, 0, 0, 255)); // the box at the rect's centre
    EXPECT_EQ(At(pixels, 2, 2), glm::ivec4(255, 255, 255, 255));

    // Bars above and below work the same way, and an empty rect leaves only black and the screen UI.
    m_list.camera.viewportRect = {0.0f, 0.25f, 1.0f, 0.5f};
    auto banded = Draw();
    EXPECT_EQ(At(banded, 32, 8), black);
    EXPECT_EQ(At(banded, 32, 56), black);
    EXPECT_EQ(At(banded, 32, 32), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(At(banded, 60, 20), clear);
    m_list.camera.viewportRect = {0.5f, 0.5f, 0.0f, 0.0f};
    banded = Draw();
    EXPECT_EQ(At(banded, 32, 32), black);
    EXPECT_EQ(At(banded, 2, 2), glm::ivec4(255, 255, 255, 255));

    // Back to the whole window: no bar or scissor is left behind.
    m_list.camera.viewportRect = {0.0f, 0.0f, 1.0f, 1.0f};
    const auto full = Draw();
    EXPECT_EQ(At(full, 8, 32), clear);
    EXPECT_EQ(At(full, 32, 32), glm::ivec4(255, 0, 0, 255));
    EXPECT_NE(At(full, 59, 32), clear); // the green box is in view again
}
