/*
 * Opens an SDL window with an OpenGL context, either a real one or a hidden one that draws into
 * its own framebuffer, and translates SDL events into the engine's. Both factories build a Window
 * step by step and return null on failure, leaving the destructor to undo whatever was already
 * made. Mouse and touch share one set of pointer events, with positions converted to drawable
 * pixels counted from the bottom left. The offscreen flag switches size queries, swapping, vsync
 * and fullscreen to fixed or empty behaviour.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <string>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

// SDL reads these when it creates a window and its context, so both factories call this before
// SDL_CreateWindow.
void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The renderer multisamples into its own buffer, so the window needs none.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

// Gives left 0, right 1 and middle 2; the -1 for other buttons makes PollEvents drop the event.
int MouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Works on keycodes, which follow the keyboard layout, not on physical key positions. Unknown
// results are filtered out by PollEvents, so a new key must be added here before it can be seen.
KeyCode KeyFromSdl(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_F11:
        return KeyCode::F11;
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_F1:
        return KeyCode::F1;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_a:
        return KeyCode::A;
    case SDLK_c:
        return KeyCode::C;
    case SDLK_v:
        return KeyCode::V;
    case SDLK_x:
        return KeyCode::X;
    default:
        return KeyCode::Unknown;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowDesc& desc) {
    // Touch arrives as finger events; SDL's synthesised mouse copies would double every press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse direction is off too, so a mouse press does not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(fmt::format("Cannot start SDL video: {}", SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    // Set as soon as the subsystem is running, because each early return below destroys this
    // object and the destructor then has to release video again.
    window->m_ownsVideo = true;
    SetContextAttributes();
    // High-DPI is allowed, so the drawable can have more pixels than the window has units; Width,
    // Height and ToBottomUp account for that.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (desc.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window->m_fullscreen = desc.fullscreen;
    // Sizes below 1 are raised to 1 here, whereas CreateOffscreen refuses them.
    window->m_window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(desc.width, 1), std::max(desc.height, 1), flags);
    if (window->m_window == nullptr) {
        Log::Error(fmt::format("Cannot open the window: {}", SDL_GetError()));
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (window->m_context == nullptr) {
        Log::Error(fmt::format("Cannot create an OpenGL 3.3 core context: {}", SDL_GetError()));
        return nullptr;
    }
    // This needs the current context that SDL_GL_CreateContext has just set up. The result is
    // ignored because a window without vsync is still usable.
    window->SetSwapInterval(desc.vsync ? 1 : 0);
    return window;
}

std::unique_ptr<Window> Window::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error(fmt::format("Offscreen context needs a positive size, got {}x{}", width, height));
        return nullptr;
    }
    // SDL runs one video driver at a time. If the offscreen one is already active, the init below
    // only adds a reference to it; with another driver the call gives up before touching the hint.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver == nullptr || std::string(driver) != "offscreen") {
            Log::Error("Offscreen context unavailable: SDL video already runs with another driver");
            return nullptr;
        }
    }
    // Override priority makes the hint win even over a driver chosen through the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The result is kept rather than tested at once, so that the hint is reset on success and on
    // failure alike.
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Only this context wants the offscreen driver; a later real window must get the default one.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        Log::Error(
            fmt::format("Offscreen context unavailable: SDL's offscreen video driver failed ({})", SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->m_ownsVideo = true;
    window->m_offscreen = true;
    // Width and Height return these stored values instead of asking SDL about the hidden window.
    window->m_offscreenWidth = width;
    window->m_offscreenHeight = height;
    SetContextAttributes();
    // The hidden window exists to carry the context; drawing goes to the framebuffer built below.
    window->m_window =
        SDL_CreateWindow("Patrol Day (offscreen)", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window->m_window == nullptr) {
        Log::Error(fmt::format("Offscreen context unavailable: {}", SDL_GetError()));
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (window->m_context == nullptr) {
        Log::Error(fmt::format("Offscreen context unavailable (no EGL OpenGL 3.3 core): {}", SDL_GetError()));
        return nullptr;
    }
    // The names go straight into members, so if the completeness check fails the destructor still
    // deletes them.
    glGenFramebuffers(1, &window->m_framebuffer);
    glGenRenderbuffers(1, &window->m_colorBuffer);
    glGenRenderbuffers(1, &window->m_depthBuffer);
    // The framebuffer stays bound when this function returns, so drawing lands in it without a
    // call to BindFramebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, window->m_framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, window->m_colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, window->m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, window->m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, window->m_depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error(fmt::format("Offscreen context unavailable: a {}x{} framebuffer is incomplete", width, height));
        return nullptr;
    }
    return window;
}

// Takes things down in reverse order of creation: GL objects while their context exists, then the
// context, the window and finally the video reference. The null and zero checks let it run on a
// Window whose creation stopped halfway.
Window::~Window() {
    if (m_context != nullptr) {
        if (m_framebuffer != 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_framebuffer);
            glDeleteRenderbuffers(1, &m_colorBuffer);
            glDeleteRenderbuffers(1, &m_depthBuffer);
        }
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    if (m_ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Reports drawable pixels, not window units; on a high-DPI screen an 800 unit wide window may give
// 1600.
int Window::Width() const {
    if (m_offscreen) {
        return m_offscreenWidth;
    }
    int w = 0;
    SDL_GL_GetDrawableSize(m_window, &w, nullptr);
    return w;
}

int Window::Height() const {
    if (m_offscreen) {
        return m_offscreenHeight;
    }
    int h = 0;
    SDL_GL_GetDrawableSize(m_window, nullptr, &h);
    return h;
}

void Window::BindFramebuffer() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

// Returns whether the request was met, while m_vsync records whether swaps really wait. Turning
// vsync off therefore returns true with m_vsync false, and an offscreen window refuses any
// interval.
bool Window::SetSwapInterval(int interval) {
    if (m_offscreen) {
        return false;
    }
    // Cleared first so that both the off path and the refused path leave it false.
    m_vsync = false;
    if (interval <= 0) {
        SDL_GL_SetSwapInterval(0);
        return true;
    }
    if (SDL_GL_SetSwapInterval(interval) != 0) {
        // The first refusal is worth a line; the runner then paces frames itself.
        if (!m_vsyncWarned) {
            m_vsyncWarned = true;
            Log::Warning(fmt::format("Vsync unavailable: {}", SDL_GetError()));
        }
        // After a refusal the interval is set to 0, so swapping does not wait under some earlier
        // setting.
        SDL_GL_SetSwapInterval(0);
        return false;
    }
    m_vsync = true;
    return true;
}

void Window::Swap() {
    if (!m_offscreen) {
        SDL_GL_SwapWindow(m_window);
    }
}

void Window::SetFullscreen(bool fullscreen) {
    // Asking for the current mode is a no-op, which makes repeated calls cheap.
    if (m_offscreen || fullscreen == m_fullscreen) {
        return;
    }
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(fmt::format("Cannot change fullscreen: {}", SDL_GetError()));
        return;
    }
    // Updated only after SDL agreed, so a failed change can be requested again instead of being
    // taken for done.
    m_fullscreen = fullscreen;
}

// Scales window units to drawable pixels and flips y. In an 800x600 window with a 1600x1200
// drawable, (100, 50) becomes (200, 1199 - 100) = (200, 1099).
glm::vec2 Window::ToBottomUp(float x, float y) const {
    // SDL reports window coordinates, top-left origin; the drawable may be larger on high-DPI screens.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    // A window reported with zero size falls back to a factor of 1 instead of dividing by zero.
    const float sx = windowWidth > 0 ? static_cast<float>(Width()) / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(Height()) / static_cast<float>(windowHeight) : 1.0f;
    return {x * sx, static_cast<float>(Height() - 1) - y * sy};
}

// Maps SDL's finger ids to small, stable pointer numbers, which are indices into m_fingers; -1
// marks a free slot. Fingers 7 and 9 get 0 and 1; if 7 lifts and 5 lands, 5 takes 0 while 9 keeps
// 1.
int Window::FingerPointer(int64_t fingerId, bool down) {
    const auto it = std::find(m_fingers.begin(), m_fingers.end(), fingerId);
    if (it != m_fingers.end()) {
        return static_cast<int>(it - m_fingers.begin());
    }
    // Only a press may claim a slot. A move or release from a finger that was never seen going
    // down returns -1, and PollEvents skips it.
    if (!down) {
        return -1;
    }
    const auto free = std::find(m_fingers.begin(), m_fingers.end(), int64_t{-1});
    if (free != m_fingers.end()) {
        *free = fingerId;
        return static_cast<int>(free - m_fingers.begin());
    }
    m_fingers.push_back(fingerId);
    return static_cast<int>(m_fingers.size() - 1);
}

// Empties SDL's queue without waiting and returns the translated events in arrival order. Each
// event starts from a fresh WindowEvent, so fields a case does not set keep their defaults.
std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        WindowEvent out;
        switch (e.type) {
        case SDL_QUIT:
            out.type = WindowEventType::Quit;
            events.push_back(out);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            // SDL sends this for resizes by the user and by the program alike. The size is read
            // from Width and Height, since the event itself carries window units.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                out.type = WindowEventType::Resized;
                out.width = Width();
                out.height = Height();
                events.push_back(out);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                out.type = WindowEventType::Minimized;
                events.push_back(out);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                out.type = WindowEventType::Restored;
                events.push_back(out);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                out.type = WindowEventType::FocusLost;
                events.push_back(out);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                out.type = WindowEventType::FocusGained;
                events.push_back(out);
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
            out.type = WindowEventType::KeyDown;
            out.key = KeyFromSdl(e.key.keysym.sym);
            out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            // The GUI key counts as control, so Command shortcuts on macOS work like Ctrl ones
            // elsewhere.
            out.control = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
            out.repeat = e.key.repeat != 0;
            if (out.key != KeyCode::Unknown) {
                events.push_back(out);
            }
            break;
        // Typed characters arrive here as UTF-8 after the keyboard layout and input method have
        // been applied, separately from the key events above.
        case SDL_TEXTINPUT:
            out.type = WindowEventType::TextInput;
            out.text = e.text.text;
            events.push_back(std::move(out));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.button = MouseButton(e.button.button);
            // Mouse events that SDL made from touches are skipped here as well, so a touch still
            // counts once if the hint set in Create is not in effect.
            if (e.button.which == SDL_TOUCH_MOUSEID || out.button < 0) {
                break;
            }
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown : WindowEventType::PointerUp;
            out.position = ToBottomUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            events.push_back(out);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            out.type = WindowEventType::PointerMove;
            out.position = ToBottomUp(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            events.push_back(out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const bool down = e.type == SDL_FINGERDOWN;
            out.pointer = FingerPointer(static_cast<int64_t>(e.tfinger.fingerId), down);
            if (out.pointer < 0) {
                break;
            }
            out.type = down                     ? WindowEventType::PointerDown
                       : e.type == SDL_FINGERUP ? WindowEventType::PointerUp
                                                : WindowEventType::PointerMove;
            out.touch = true;
            int windowWidth = 0;
            int windowHeight = 0;
            SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
            // Finger positions are fractions of the window, so they are first scaled to window
            // units, the input ToBottomUp expects: x 0.5 in an 800 wide window becomes 400.
            out.position = ToBottomUp(e.tfinger.x * static_cast<float>(windowWidth),
                                      e.tfinger.y * static_cast<float>(windowHeight));
            if (e.type == SDL_FINGERUP) {
                // The slot is freed only after its number has gone into the event. It is marked
                // rather than erased, because erasing would renumber the fingers behind it while
                // they are still down.
                m_fingers[static_cast<size_t>(out.pointer)] = -1;
            }
            events.push_back(out);
            break;
        }
        default:
            break;
        }
    }
    return events;
}

}  // namespace engine
