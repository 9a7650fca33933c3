/*
 * Converts colours to and from hex text, looks up colour names and blends channels. Parsing is
 * layered: ParseHtmlString chooses by the leading '#', and FromName passes the matching row's hex
 * to FromHex, which does all the decoding. The output colour is assigned only after the whole text
 * has been accepted.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Returns -1 for a character that is no hex digit; FromHex tests for it before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A channel of 0.5 scales to 127.5 and rounds to the even 128, so Grey() is written as "808080FF".
int ToByte(float channel) {
    // Clamp01 lets NaN through unchanged; RoundToInt maps it to 0.
    return Mathf::Clamp(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f), 0, 255);
}

} // namespace

std::string Color::ToHexRGBA() const {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out(8, '0');
    const float channels[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) {
        const int value = ToByte(channels[i]);
        out[static_cast<size_t>(i * 2)] = DIGITS[value >> 4];
        out[static_cast<size_t>(i * 2 + 1)] = DIGITS[value & 15];
    }
    return out;
}

bool Color::FromHex(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') {
        text.remove_prefix(1);
    }
    const size_t length = text.size();
    // Counted after the '#' is gone, so empty text, a lone '#' and five or seven digits all stop
    // here.
    if (length != 3 && length != 4 && length != 6 && length != 8) {
        return false;
    }
    const bool shortForm = length <= 4;
    const size_t channelCount = shortForm ? length : length / 2;
    // Alpha is preset to 1 and stays so when only three channels are read.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < channelCount; ++i) {
        int value = 0;
        if (shortForm) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) {
                return false;
            }
            // Multiplying by 17 doubles the digit: F becomes 15 * 17 = 255, the same as FF, and 8
            // becomes 136, the same as 88.
            value = digit * 17;
        } else {
            const int high = HexDigit(text[i * 2]);
            const int low = HexDigit(text[i * 2 + 1]);
            if (high < 0 || low < 0) {
                return false;
            }
            value = high * 16 + low;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool Color::FromName(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        const char* hex;
    };
    static constexpr Named NAMES[] = {
        {"red", "FF0000"},       {"cyan", "00FFFF"},   {"blue", "0000FF"},    {"darkblue", "0000A0"},
        {"lightblue", "ADD8E6"}, {"purple", "800080"}, {"yellow", "FFFF00"},  {"lime", "00FF00"},
        {"fuchsia", "FF00FF"},   {"white", "FFFFFF"},  {"silver", "C0C0C0"},  {"grey", "808080"},
        {"gray", "808080"},      {"black", "000000"},  {"orange", "FFA500"},  {"brown", "A52A2A"},
        {"maroon", "800000"},    {"green", "008000"},  {"olive", "808000"},   {"navy", "000080"},
        {"teal", "008080"},      {"aqua", "00FFFF"},   {"magenta", "FF00FF"},
    };
    for (const Named& n : NAMES) {
        const std::string_view candidate(n.name);
        // Equal lengths let the loop below index both strings by the same position.
        if (candidate.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            // Only the input is folded to lower case, so table names must be lower case to match.
            const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
            same = c == candidate[i];
        }
        if (same) {
            return FromHex(n.hex, out);
        }
    }
    return false;
}

// "FF0000" without '#' is looked up as a name and refused, while "#red" is read as hex and fails
// at the 'r'.
bool Color::ParseHtmlString(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') {
        return FromHex(text, out);
    }
    return FromName(text, out);
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace engine
