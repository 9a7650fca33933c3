// Particles in real pixels from an offscreen GL context: each sprite covers what it should, alpha and
// additive blending, stretched streaks, depth against meshes, and the screen overlay over the UI.
// Machines without EGL skip these tests with the reason.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GLRenderer.h"
#include "engine/render/Window.h"

namespace {

constexpr int W = 64;
constexpr int H = 64;
const glm::vec4 CLEAR{0.0f, 0.0f, 1.0f, 1.0f};
// CLEAR as it is read back in bytes, so the two must be changed together. Full blue also tells the
// blends apart: alpha covers it, additive leaves it at 255.
const glm::ivec4 BLUE{0, 0, 255, 255};

// The window and renderer are made once and shared by the suite, while m_list starts anew with
// each test.
class EngineParticleGL : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The GL drivers stay mapped so the leak checker can name (and ignore) their own allocations.
        for (const char* library : {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            // The result is ignored on purpose, as a missing library only means there is nothing
            // to keep mapped.
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
        }
        s_window = engine::Window::CreateOffscreen(W, H);
        // The renderer needs the window's GL context, so without a window none is tried. A null
        // renderer therefore stands for either failure, and SetUp checks only that.
        s_renderer = s_window ? engine::GLRenderer::Create(nullptr) : nullptr;
    }
    static void TearDownTestSuite() {
        // The renderer goes first, while the context its GL objects belong to still exists.
        s_renderer.reset();
        s_window.reset();
    }
    void SetUp() override {
        if (!s_renderer) {
            // Skipping in SetUp also keeps the test body from running, so Draw can rely on both
            // pointers.
            GTEST_SKIP() << "no offscreen GL context (SDL offscreen driver / EGL unavailable)";
        }
        m_list.camera.clearColor = CLEAR;
    }
    std::vector<uint8_t> Draw() {
        s_window->BindFramebuffer();
        s_renderer->Render(m_list, W, H);
        std::vector<uint8_t> pixels;
        // An ASSERT would not compile here, because it returns without a value from a function
        // that must return one.
        EXPECT_TRUE(s_renderer->ReadPixels(0, 0, W, H, pixels));
        return pixels;
    }
    static glm::ivec4 At(const std::vector<uint8_t>& pixels, int x, int y) {
        // Four bytes per pixel, row by row. Row 0 is the bottom of the picture: the quads at y =
        // +1.4 are found around row 48.
        const size_t i = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // A quad straight ahead of the default camera (at the origin, looking down +z).
    static engine::ParticleQuad Quad(glm::vec3 at, float size, glm::vec4 color, engine::ParticleSprite sprite,
                                     engine::ParticleBlend blend = engine::ParticleBlend::Alpha) {
        engine::ParticleQuad q;
        q.position = at;
        q.size = {size, size};
        q.color = color;
        q.sprite = sprite;
        q.blend = blend;
        return q;
    }

    engine::DrawList m_list;
    static inline std::unique_ptr<engine::Window> s_window;
    static inline std::unique_ptr<engine::GLRenderer> s_renderer;
};

}  // namespace

TEST_F(EngineParticleGL, SpritesCoverTheirShapesAndBlendAsAsked) {
    // At z = 5 with a 60° view, the 64 pixels span about 5.77 units: a 2-unit quad is about 22 pixels wide.
    m_list.particles = {Quad({-1.4f, 1.4f, 5.0f}, 2.0f, {1, 0, 0, 1}, engine::ParticleSprite::SoftRound),
                        Quad({1.4f, 1.4f, 5.0f}, 2.0f, {1, 0, 0, 1}, engine::ParticleSprite::Disc),
                        Quad({-1.4f, -1.4f, 5.0f}, 2.0f, {1, 0, 0, 1}, engine::ParticleSprite::Square),
                        Quad({1.4f, -1.4f, 5.0f}, 2.0f, {0, 1, 0, 1}, engine::ParticleSprite::SoftRound,
                             engine::ParticleBlend::Additive)};
    const auto pixels = Draw();
    // One unit is about 11 pixels here, so 1.4 units from the middle lands near pixel 16 or 48 and
    // a quad reaches about 11 pixels each way.
    const glm::ivec4 puff = At(pixels, 16, 48);
    EXPECT_GT(puff.r, 240) << "a puff is solid in its middle";
    const glm::ivec4 puffRim = At(pixels, 16 + 8, 48);
    EXPECT_GT(puffRim.r, 10);
    EXPECT_LT(puffRim.r, 200) << "and soft towards its rim";
    EXPECT_EQ(At(pixels, 48 + 7, 48), glm::ivec4(255, 0, 0, 255)) << "a disc is hard to its edge";
    // 8 pixels along both axes is over 11 from the centre: outside the disc but still inside its
    // quad. The square is probed at 9 and 9 and must be filled there.
    EXPECT_EQ(At(pixels, 48 + 8, 48 + 8), BLUE) << "and round";
    EXPECT_EQ(At(pixels, 16 + 9, 16 + 9), glm::ivec4(255, 0, 0, 255)) << "a square fills its corner";
    const glm::ivec4 added = At(pixels, 48, 16);
    EXPECT_GT(added.g, 240);
    // An opaque alpha quad would have replaced the blue, so 255 shows that green was added to it.
    EXPECT_EQ(added.b, 255) << "additive light keeps what is behind it";
    EXPECT_EQ(At(pixels, 32, 32), BLUE) << "nothing between the quads";
}

TEST_F(EngineParticleGL, AStreakTrailsBehindItsHeadAndMeshesHideWhatIsBehindThem) {
    engine::ParticleQuad streak = Quad({1.5f, 1.5f, 5.0f}, 0.4f, {1, 1, 0, 1}, engine::ParticleSprite::Streak,
                                       engine::ParticleBlend::Additive);
    streak.stretch = {2.5f, 0.0f, 0.0f};  // moving right: the trail reaches back to the left
    // At depth 8 a unit is about 7 pixels, so the red square spans roughly pixels 15 to 28. It
    // covers (16, 16) and would show there if the box did not hide it.
    m_list.particles = {streak, Quad({-1.5f, -1.5f, 8.0f}, 2.0f, {1, 0, 0, 1}, engine::ParticleSprite::Square)};
    m_list.meshes.push_back({engine::MeshId::Box, glm::translate(glm::mat4(1.0f), {-1.5f, -1.5f, 5.0f}), {0, 1, 0, 1}});
    // Full ambient and no directional light give the box its plain colour on every face, so it can
    // be compared exactly.
    m_list.light.ambient = glm::vec3(1.0f);
    m_list.light.color = glm::vec3(0.0f);
    const auto pixels = Draw();
    // The head is near x = 48 and the trail runs back 2.5 units, about 28 pixels, so x = 40 is
    // well inside it.
    EXPECT_GT(At(pixels, 40, 48).r, 100) << "lit along the trail";
    EXPECT_EQ(At(pixels, 40, 48 + 6), BLUE) << "thin across it";
    EXPECT_EQ(At(pixels, 32 + 22, 48), BLUE) << "nothing ahead of the head";
    EXPECT_EQ(At(pixels, 16, 16), glm::ivec4(0, 255, 0, 255)) << "the box in front hides the far particle";
}

TEST_F(EngineParticleGL, OverlayParticlesDrawInPixelsOverTheScreenUI) {
    // An opaque red rectangle fills the screen, so a white pixel can only come from a particle
    // drawn after the UI.
    m_list.AddUI(engine::UIRoundedRectCmd{{{0.0f, 0.0f}, {64.0f, 64.0f}}, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f}});
    // For the overlay, position and size are in pixels, with the position at the centre. 10 by 4
    // around (20, 40) covers x 15 to 25 and y 38 to 42, so (24, 40) is inside and (20, 44)
    // outside; with width and height swapped both checks would fail.
    engine::ParticleQuad confetti = Quad({20.0f, 40.0f, 0.0f}, 10.0f, {1, 1, 1, 1}, engine::ParticleSprite::Square);
    confetti.layer = engine::ParticleLayer::ScreenOverlay;
    confetti.size.y = 4.0f;
    m_list.particles = {confetti};
    const auto pixels = Draw();
    EXPECT_EQ(At(pixels, 20, 40), glm::ivec4(255, 255, 255, 255)) << "over the UI";
    EXPECT_EQ(At(pixels, 24, 40), glm::ivec4(255, 255, 255, 255)) << "10 pixels wide";
    EXPECT_EQ(At(pixels, 20, 44), glm::ivec4(255, 0, 0, 255)) << "4 pixels high";
}
