#pragma once
// How the log viewer measures a text area's lines: the area's font and size with unbounded extents.
// Widths are the font's advances and kerning with mark-up tags taking no room (as the text draws them);
// a line's height is the font's line height. Measuring grows a line one character at a time, so wrapping
// a message costs one lookup per character, not a measure of the whole line per character.

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {
class FontAtlas;
class Text;
} // namespace engine

namespace ZBDebug::DebugMenu {

class LoggerTextSettings {
public:
    LoggerTextSettings() = default;
    // The text's font size and line spacing with the game font (UI::Font()).
    explicit LoggerTextSettings(const engine::Text& text);
    LoggerTextSettings(const engine::FontAtlas* font, float fontSize, float lineSpacing = 1.0f);

    const engine::FontAtlas* font() const { return m_font; }
    float fontSize() const { return m_fontSize; }
    // Height of `lines` lines of text.
    float HeightOf(int lines) const { return m_lineHeight * static_cast<float>(lines); }
    float lineHeight() const { return m_lineHeight; }
    // Preferred width of one line (tags take no room; no wrapping).
    float WidthOf(std::string_view line) const;

    // A line being grown: Add returns the width the line would have with the next character.
    struct Pen {
        float width = 0.0f;
        int previous = -1; // last code point, for kerning; -1 at the line's start
    };
    float WidthWith(const Pen& pen, uint32_t codepoint) const;
    void Advance(Pen& pen, uint32_t codepoint) const;

private:
    float AdvanceOf(uint32_t codepoint) const;
    float KerningOf(int previous, uint32_t codepoint) const;

    const engine::FontAtlas* m_font = nullptr;
    float m_fontSize = 14.0f;
    float m_lineHeight = 14.0f;
    std::array<float, 128> m_ascii{}; // advances of the printable ASCII characters at this size
};

} // namespace ZBDebug::DebugMenu
