// render_demo: draws the sample road scene in a window (or offscreen) and can save a screenshot.
//   render_demo [--offscreen] [--frames N] [--screenshot FILE] [--width W] [--height H]
#include <filesystem>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "DemoScene.h"
#include "engine/log/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

int main(int argc, char** argv) {
    CLI::App app{"Patrol Day render demo"};
    bool offscreen = false;
    int frames = 0;
    int width = 450;
    int height = 800;
    std::string screenshot;
    std::string fontPath = std::string(PATROLDAY_DEFAULT_CONTENT_DIR) + "/fonts/LiberationSans-Regular.ttf";
    app.add_flag("--offscreen", offscreen, "Render without a display (EGL)");
    app.add_option("--frames", frames, "Exit after this many frames (0: run until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
    app.add_option("--width", width, "Width in pixels")->check(CLI::PositiveNumber);
    app.add_option("--height", height, "Height in pixels")->check(CLI::PositiveNumber);
    app.add_option("--font", fontPath, "TrueType font for the UI");
    // The macro returns from main by itself for --help or a bad argument, with the parser's exit
    // code.
    CLI11_PARSE(app, argc, argv);
    // With 0 frames no frame counts as the last one, so the picture would never be taken; one
    // frame is enough for it.
    if (!screenshot.empty() && frames == 0) {
        frames = 1;
    }

    std::unique_ptr<engine::Window> window;
    if (offscreen) {
        window = engine::Window::CreateOffscreen(width, height);
    } else {
        engine::WindowDesc desc;
        desc.title = "Patrol Day render demo";
        desc.width = width;
        desc.height = height;
        window = engine::Window::Create(desc);
    }
    if (!window) {
        return 1;
    }
    const auto font = engine::FontAtlas::Load(fontPath);
    if (!font) {
        return 1;
    }
    // GL objects need a context, so the window comes first. Locals are destroyed in reverse order:
    // the renderer goes before the font it was given and before the window.
    auto renderer = engine::GLRenderer::Create(font.get());
    if (!renderer) {
        return 1;
    }

    engine::DrawList list;
    bool running = true;
    // A quit request ends the loop only at the next test, so the current frame is still drawn and
    // shown. At least one frame always runs, since frames is 0 or more.
    for (int frame = 0; running && (frames == 0 || frame < frames); ++frame) {
        for (const engine::WindowEvent& e : window->PollEvents()) {
            if (e.type == engine::WindowEventType::Quit ||
                (e.type == engine::WindowEventType::KeyDown && e.key == engine::KeyCode::Escape)) {
                running = false;
            } else if (e.type == engine::WindowEventType::KeyDown && !e.repeat && e.key == engine::KeyCode::F11) {
                // Repeats are left out, or holding F11 would flip the mode back and forth.
                window->SetFullscreen(!window->IsFullscreen());
            }
        }
        // Read after the events, which may have changed the window's size.
        const int w = window->Width();
        const int h = window->Height();
        // Time follows the frame number, not a clock: frame 90 is 1.5 seconds in, however long
        // drawing took. That makes a screenshot of a given frame repeatable.
        BuildDemoScene(list, *font, w, h, static_cast<float>(frame) / 60.0f);
        window->BindFramebuffer();
        renderer->Render(list, w, h);
        const bool last = frames != 0 && frame + 1 == frames;
        if (last && !screenshot.empty()) {
            // Captured before Swap, because a back buffer's content is not defined after swapping.
            if (!engine::Screenshot::Capture(*renderer, w, h, screenshot)) {
                return 1;
            }
            engine::Log::Message("Screenshot written: " + screenshot);
        }
        window->Swap();
    }
    const auto& stats = renderer->LastFrameStats();
    engine::Log::Message("Last frame: " + std::to_string(stats.drawCalls) + " draw calls, " +
                         std::to_string(stats.meshInstances) + " meshes, " + std::to_string(stats.uiQuads) +
                         " UI quads, " + std::to_string(stats.glyphs) + " glyphs");
    return 0;
}
