#pragma once
// The program's window and GL context (SDL2), or an offscreen context with no display for headless
// screenshots. The context is current on the creating thread for the window's life; one window at a time.
// Sizes are drawable pixels. An offscreen window draws into its own framebuffer, bound after creation.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/WindowEvent.h"

struct SDL_Window;

namespace engine {

struct WindowDesc {
    std::string title = "Patrol Day";
    int width = 540;  // pixels (screen coordinates before any high-DPI scale)
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;  // desktop fullscreen
};

class Window {
public:
    // Null with the reason logged when SDL or a GL 3.3 core context is unavailable.
    static std::unique_ptr<Window> Create(const WindowDesc& desc = {});
    // A context with no display through SDL's "offscreen" video driver (EGL), rendering into a
    // width × height framebuffer. Null with the reason logged when that driver or EGL is missing.
    static std::unique_ptr<Window> CreateOffscreen(int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Events since the last call, in order. Touch fingers come as pointer events like the mouse.
    std::vector<WindowEvent> PollEvents();
    // Presents the frame (nothing to present offscreen; the framebuffer keeps the pixels).
    void Swap();
    // Presents every `interval`-th vertical blank (0: at once). False when the driver refuses, which it
    // says once in the log; vsync() then reads false and the caller paces frames itself.
    bool SetSwapInterval(int interval);
    bool vsync() const { return m_vsync; }
    // Desktop fullscreen on or off; the F11 toggle belongs to the caller.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return m_fullscreen; }
    bool IsOffscreen() const { return m_offscreen; }
    int Width() const;  // drawable pixels
    int Height() const;
    // Binds the framebuffer the renderer should draw into (0 for a real window).
    void BindFramebuffer() const;

private:
    Window() = default;
    glm::vec2 ToBottomUp(float x, float y) const;
    int FingerPointer(int64_t fingerId, bool down);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_offscreen = false;
    bool m_fullscreen = false;
    bool m_ownsVideo = false;
    bool m_vsync = false;
    bool m_vsyncWarned = false;
    unsigned m_framebuffer = 0;
    unsigned m_colorBuffer = 0;
    unsigned m_depthBuffer = 0;
    int m_offscreenWidth = 0;
    int m_offscreenHeight = 0;
    std::vector<int64_t> m_fingers;  // finger id per pointer slot; -1 when free
};

}  // namespace engine
