#pragma once
// The keys the program reacts to, named the same in window events, the frame's input and input scripts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int32_t {
    Unknown = 0,
    Escape,
    F11,
    Back, // the platform's back action (Android)
    F1,
    Return,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Tab,
    A,
    C,
    V,
    X,
};

// "F1", "Return", "Backspace", "Left", ... as input scripts write them; "Unknown" for Unknown.
const char* KeyName(KeyCode key);
// The key of an exact name (also "Enter" for Return); none for anything else.
std::optional<KeyCode> ParseKeyName(std::string_view name);

} // namespace engine
