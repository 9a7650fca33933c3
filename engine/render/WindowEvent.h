#pragma once
// Our own small event records, so nothing above the window layer sees SDL. Positions are pixels with
// the origin at the bottom-left corner and y up, the same frame as the screen UI.

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

enum class WindowEventType : int32_t {
    Quit,     // window closed (or SDL_QUIT)
    Resized,  // width, height: the new drawable size in pixels
    Minimized,
    Restored,
    FocusLost,
    FocusGained,
    KeyDown,      // key; held-key repeats are not reported
    PointerDown,  // pointer, button, position
    PointerUp,
    PointerMove,
};

enum class KeyCode : int32_t { Unknown = 0, Escape, F11, Back };

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    int width = 0;
    int height = 0;
    KeyCode key = KeyCode::Unknown;
    int pointer = 0;  // 0 for the mouse and the first finger down; later fingers count up
    int button = 0;   // mouse: 0 left, 1 right, 2 middle; touch: 0
    bool touch = false;
    glm::vec2 position{0.0f};
};

}  // namespace engine
