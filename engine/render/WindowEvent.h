#pragma once
// Our own small event records, so nothing above the window layer sees SDL. Positions are pixels with
// the origin at the bottom-left corner and y up, the same frame as the screen UI.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

enum class WindowEventType : int32_t {
    Quit,    // window closed (or SDL_QUIT)
    Resized, // width, height: the new drawable size in pixels
    Minimized,
    Restored,
    FocusLost,
    FocusGained,
    KeyDown,     // key, shift, control; a held key repeats with `repeat` set
    TextInput,   // text: what the keyboard typed (UTF-8), after the layout and dead keys
    PointerDown, // pointer, button, position
    PointerUp,
    PointerMove,
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    int width = 0;
    int height = 0;
    KeyCode key = KeyCode::Unknown;
    bool shift = false;
    bool control = false;
    bool repeat = false;
    std::string text;
    int pointer = 0;  // 0 for the mouse and the first finger down; later fingers count up
    int button = 0;   // mouse: 0 left, 1 right, 2 middle; touch: 0
    bool touch = false;
    glm::vec2 position{0.0f};
};

}  // namespace engine
