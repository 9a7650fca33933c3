#pragma once
// How the log viewer measures a text area's lines: the area's font and size with unbounded extents (a
// missing font measures every character half the size wide). Widths are the font's advances and kerning,
// with the viewer's own mark-up tags taking no room (as the text draws them); a line's height is the
// font's line height. A line is grown one character at a time (Step), so wrapping a message costs one
// table lookup per character rather than a measure of the whole line per character; printable ASCII
// advances and kerning pairs are tabulated up front.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class FontAtlas;
} // namespace engine

namespace ZBDebug::DebugMenu {

class LoggerTextSettings {
public:
    LoggerTextSettings() = default;
    LoggerTextSettings(const engine::FontAtlas* font, float fontSize, float lineSpacing = 1.0f);

    const engine::FontAtlas* font() const { return m_font; }
    float fontSize() const { return m_fontSize; }
    // Height of `lines` lines of text.
    float HeightOf(int lines) const { return m_lineHeight * static_cast<float>(lines); }
    float lineHeight() const { return m_lineHeight; }
    // Preferred width of one line (the viewer's tags take no room; no wrapping).
    float WidthOf(std::string_view line) const;

    // What `codepoint` adds to a line whose last code point is `previous` (-1 at the line's start):
    // its kerning against the previous one and its advance.
    float Step(int previous, uint32_t codepoint) const {
        if (codepoint < ASCII && previous < static_cast<int>(ASCII)) {
            return (previous >= 0 ? (*m_kerning)[static_cast<size_t>(previous) * ASCII + codepoint] : 0.0f) +
                   m_ascii[codepoint];
        }
        return SlowStep(previous, codepoint);
    }

    // The tables behind Step, for tight loops: advances of code points 0..127, and kerning of pairs
    // (left × 128 + right); row 0 is all zero, so 0 serves as "no previous character".
    static constexpr uint32_t ASCII = 128;
    const float* asciiAdvances() const { return m_ascii.data(); }
    const float* asciiKerning() const { return m_kerning->data(); }

private:
    float SlowStep(int previous, uint32_t codepoint) const;

    const engine::FontAtlas* m_font = nullptr;
    float m_fontSize = 14.0f;
    float m_lineHeight = 14.0f;
    std::array<float, ASCII> m_ascii{};
    // Kerning of ASCII pairs at this size, left × right; shared by copies.
    std::shared_ptr<const std::array<float, ASCII* ASCII>> m_kerning =
        std::make_shared<const std::array<float, ASCII * ASCII>>();
};

} // namespace ZBDebug::DebugMenu
