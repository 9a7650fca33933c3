#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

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

int ToByte(float channel) {
    // Clamp01 lets NaN through unchanged; RoundToInt maps it to 0.
    return Mathf::Clamp(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f), 0, 255);
}

}  // namespace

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
    if (length != 3 && length != 4 && length != 6 && length != 8) {
        return false;
    }
    const bool shortForm = length <= 4;
    const size_t channelCount = shortForm ? length : length / 2;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < channelCount; ++i) {
        int value = 0;
        if (shortForm) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) {
                return false;
            }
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

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
