#pragma once
// Pointer (mouse or first touch), the back action and the keyboard, sampled once per frame. Positions
// are pixels with the origin bottom-left and y up. The runner feeds events; game code reads the frame's
// state.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

// One key press or one piece of typed text, in the order the keyboard sent them.
struct KeyStroke {
    KeyCode key = KeyCode::Unknown; // Unknown for typed text
    std::string text;               // UTF-8, for typed text
    bool shift = false;
    bool control = false;
    bool repeat = false; // a held key repeating
};

class Input {
public:
    // Pointer state of this frame.
    static bool GetMouseButtonDown(int button = 0); // went down this frame
    static bool GetMouseButton(int button = 0);     // held
    static bool GetMouseButtonUp(int button = 0);   // went up this frame
    static glm::vec2 mousePosition();
    static bool GetBackDown(); // Escape / Android back, this frame
    // Keyboard of this frame: the key went down (held-key repeats do not count).
    static bool GetKeyDown(KeyCode key);
    // Presses (repeats included) and typed text of this frame, in order; text editing reads these.
    static const std::vector<KeyStroke>& keyStrokes();
    // Everything typed this frame, joined.
    static std::string inputString();

    // Fed by the runner between frames; the state becomes visible at the next BeginFrame.
    static void PointerDown(glm::vec2 position);
    static void PointerMove(glm::vec2 position);
    static void PointerUp();
    static void Back();
    static void KeyDown(KeyCode key, bool shift = false, bool control = false, bool repeat = false);
    static void TextInput(std::string_view utf8);
    // Moves the fed events into the frame's state; called by the runner before each World::Step.
    static void BeginFrame();
    static void Reset();

    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
};

} // namespace engine
