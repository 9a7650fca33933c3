#pragma once
// An RGBA colour with float channels, 0..1 in normal use (values outside are kept; only the hex
// text clamps them). A default colour is transparent black.

#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // Eight upper-case hex digits RRGGBBAA (no '#'), each channel clamped to [0, 1] and scaled to
    // 0..255 by rounding half to even; what rich text's <color=#RRGGBBAA> expects.
    std::string ToHexRGBA() const;
    // Parses "#RRGGBB", "#RRGGBBAA", or the short "#RGB" / "#RGBA" (the '#' is optional; hex digits in
    // either case). Alpha defaults to 1. Returns false and leaves `out` alone on anything else.
    static bool FromHex(std::string_view text, Color& out);
    // One of the web colour names, case-insensitive: red, cyan, blue, darkblue, lightblue, purple, yellow,
    // lime, fuchsia, white, silver, grey / gray, black, orange, brown, maroon, green, olive, navy, teal,
    // aqua, magenta (opaque; "green" is the web's #008000, "lime" the full #00FF00). False and `out`
    // untouched for any other word.
    static bool FromName(std::string_view name, Color& out);
    // What an author may write for a colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (the '#' required
    // here, so a name is never read as hex) or a colour name as FromName takes it.
    static bool ParseHtmlString(std::string_view text, Color& out);

    // t clamped to [0, 1], channel by channel.
    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
