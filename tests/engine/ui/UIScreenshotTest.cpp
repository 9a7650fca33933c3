// The UI through the real GL renderer on an offscreen context: a plain rounded shape and a sprite texture
// land where the layout put them. Skipped where no offscreen GL context can be made.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteTextures.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::GameObject;

namespace {

class UIScreenshot : public ui_test::UITest {};

// RGBA of the pixel at (x, y), origin bottom-left.
glm::ivec4 Pixel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

} // namespace

TEST_F(UIScreenshot, ShapesAndSpritesReachTheirPixels) {
    for (const char* library : {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_NOW | RTLD_NODELETE); // keeps driver frames named under the leak checker
    }
    constexpr int W = 108;
    constexpr int H = 192;
    auto window = engine::Window::CreateOffscreen(W, H);
    if (!window) {
        GTEST_SKIP() << "no offscreen GL context (SDL offscreen driver / EGL unavailable)";
    }
    auto renderer = engine::GLRenderer::Create(ui_test::TestFont());
    if (!renderer) {
        GTEST_SKIP() << "the GL renderer could not start on the offscreen context";
    }
    const auto png = (std::filesystem::temp_directory_path() / "patrolday-ui-green.png").string();
    std::vector<uint8_t> green(8 * 8 * 4, 0);
    for (size_t i = 0; i < green.size(); i += 4) {
        green[i + 1] = 255;
        green[i + 3] = 255;
    }
    ASSERT_TRUE(engine::Screenshot::WritePNG(png, green, 8, 8));
    engine::Sprite sprite{"Sprites/Green", "Green", png};
    engine::SpriteTextures::Clear();

    engine::Input::SetScreenSize(W, H);
    GameObject* canvas = ScreenCanvas(); // 1080×1920 units on 108×192 pixels: 0.1 px per unit
    auto* red = Box("Red", canvas, {0, 500}, {600, 300})->AddComponent<engine::Image>();
    red->m_color = engine::Color(1, 0, 0, 1);
    red->m_cornerRadius = 100;
    Box("Green", canvas, {0, -500}, {400, 400})->AddComponent<engine::Image>()->m_sprite = &sprite;

    engine::DrawList list;
    engine::UIRenderer::Build(world(), list, W, H, renderer.get());
    window->BindFramebuffer();
    renderer->Render(list, W, H);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer->ReadPixels(0, 0, W, H, rgba));
    const glm::ivec4 inRed = Pixel(rgba, W, 54, 96 + 50);
    EXPECT_GT(inRed.r, 200);
    EXPECT_LT(inRed.g, 40);
    const glm::ivec4 roundedCorner = Pixel(rgba, W, 54 - 29, 96 + 50 + 14); // cut away by the radius
    EXPECT_LT(roundedCorner.r, 100);
    const glm::ivec4 inGreen = Pixel(rgba, W, 54, 96 - 50);
    EXPECT_GT(inGreen.g, 200);
    EXPECT_LT(inGreen.r, 40);
    engine::SpriteTextures::Clear();
    std::filesystem::remove(png);
}
