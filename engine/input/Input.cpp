/*
 * Holds the input state twice, as events being collected and as the current frame's picture. The
 * feeding calls write the pending half, BeginFrame moves it across in one step, and the queries
 * read the frame half, so answers stay the same for the whole frame. Screen size skips this
 * hand-over and changes at once.
 */
#include "engine/input/Input.h"

namespace engine {
namespace {

struct InputState {
    // What the runner fed since the last frame.
    bool pendingDown = false;
    bool pendingUp = false;
    bool pendingBack = false;
    // A level, not an edge: BeginFrame copies it without clearing it, so a press stays held over
    // later frames until PointerUp or Reset.
    bool pendingHeld = false;
    glm::vec2 pendingPosition{0.0f};
    std::vector<KeyStroke> pendingStrokes;
    // The frame's state.
    bool down = false;
    bool up = false;
    bool held = false;
    bool back = false;
    glm::vec2 position{0.0f};
    std::vector<KeyStroke> strokes;
    int width = 1080;
    int height = 1920;
};

InputState& S() {
    static InputState s_state;
    return s_state;
}

} // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().up;
}
glm::vec2 Input::mousePosition() {
    return S().position;
}
bool Input::GetBackDown() {
    return S().back;
}

void Input::PointerDown(glm::vec2 position) {
    S().pendingDown = true;
    S().pendingHeld = true;
    S().pendingPosition = position;
}

// Positions are not queued. Moves to (10, 10) and then (50, 50) between two frames leave just (50,
// 50) to be seen.
void Input::PointerMove(glm::vec2 position) {
    S().pendingPosition = position;
}

void Input::PointerUp() {
    S().pendingUp = true;
    S().pendingHeld = false;
}

void Input::Back() {
    S().pendingBack = true;
}

bool Input::GetKeyDown(KeyCode key) {
    for (const KeyStroke& k : S().strokes) {
        if (k.key == key && !k.repeat) {
            return true;
        }
    }
    return false;
}

// The reference is to the shared buffer, whose contents BeginFrame replaces; copy the strokes to
// keep them longer.
const std::vector<KeyStroke>& Input::keyStrokes() {
    return S().strokes;
}

std::string Input::inputString() {
    std::string text;
    for (const KeyStroke& k : S().strokes) {
        text += k.text;
    }
    return text;
}

void Input::KeyDown(KeyCode key, bool shift, bool control, bool repeat) {
    // Unknown marks typed text in the stroke list, so a press without a known key is dropped.
    if (key != KeyCode::Unknown) {
        S().pendingStrokes.push_back({key, {}, shift, control, repeat});
    }
}

void Input::TextInput(std::string_view utf8) {
    if (!utf8.empty()) {
        S().pendingStrokes.push_back({KeyCode::Unknown, std::string(utf8), false, false, false});
    }
}

void Input::BeginFrame() {
    InputState& s = S();
    s.down = s.pendingDown;
    s.up = s.pendingUp;
    // A press and release fed between two frames still counts as held for the frame it went down.
    s.held = s.pendingHeld || (s.pendingDown && s.pendingUp);
    s.back = s.pendingBack;
    s.position = s.pendingPosition;
    // Swapping lets both vectors reuse their storage; the clear then discards the previous frame's
    // strokes, which the swap put on the pending side.
    s.strokes.swap(s.pendingStrokes);
    s.pendingStrokes.clear();
    s.pendingDown = false;
    s.pendingUp = false;
    s.pendingBack = false;
}

void Input::Reset() {
    const int w = S().width;
    const int h = S().height;
    S() = InputState{};
    S().width = w;
    S().height = h;
}

void Input::SetScreenSize(int width, int height) {
    S().width = width;
    S().height = height;
}
int Input::screenWidth() {
    return S().width;
}
int Input::screenHeight() {
    return S().height;
}

} // namespace engine
