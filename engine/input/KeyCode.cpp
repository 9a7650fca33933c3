/*
 * Translates between key codes and their script names by scanning one table in both directions, so
 * a new row serves both at once. Matching is exact and case-sensitive.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// The size is written out and has to grow with each added row; extra rows do not compile.
constexpr std::array<std::pair<KeyCode, const char*>, 19> NAMES = {{
    {KeyCode::Unknown, "Unknown"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::F11, "F11"},
    {KeyCode::Back, "Back"},
    {KeyCode::F1, "F1"},
    {KeyCode::Return, "Return"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Left, "Left"},
    {KeyCode::Right, "Right"},
    {KeyCode::Up, "Up"},
    {KeyCode::Down, "Down"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::A, "A"},
    {KeyCode::C, "C"},
    {KeyCode::V, "V"},
    {KeyCode::X, "X"},
}};

} // namespace

const char* KeyName(KeyCode key) {
    for (const auto& [code, name] : NAMES) {
        if (code == key) {
            return name;
        }
    }
    // A value without a row still gets text, so callers never receive null.
    return "Unknown";
}

std::optional<KeyCode> ParseKeyName(std::string_view name) {
    if (name == "Enter") {
        return KeyCode::Return;
    }
    for (const auto& [code, text] : NAMES) {
        // Skipping this row makes the text "Unknown" parse to nullopt.
        if (code != KeyCode::Unknown && name == text) {
            return code;
        }
    }
    return std::nullopt;
}

} // namespace engine
