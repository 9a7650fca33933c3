/*
 * The constructor tabulates advances and kerning for one font and size, and WidthOf adds them up
 * through Step, which turns to SlowStep once a code point lies outside the tables.
 */
#include "debugmenu/logger/LoggerTextSettings.h"

#include "debugmenu/logger/LoggerMarkup.h"
#include "engine/render/FontAtlas.h"
#include "engine/text/Utf8.h"

namespace ZBDebug::DebugMenu {

LoggerTextSettings::LoggerTextSettings(const engine::FontAtlas* font, float fontSize, float lineSpacing)
    : m_font(font), m_fontSize(fontSize) {
    m_lineHeight = (font != nullptr ? font->LineHeight(fontSize) : fontSize) * lineSpacing;
    auto kerning = std::make_shared<std::array<float, ASCII * ASCII>>();
    for (uint32_t c = 0; c < ASCII; ++c) {
        m_ascii[c] = font != nullptr ? font->Advance(c, fontSize) : fontSize * 0.5f;
        // make_shared zeroes the table, so row 0, and every row when there is no font, stays
        // without kerning.
        for (uint32_t right = 0; right < ASCII && font != nullptr && c != 0; ++right) {
            (*kerning)[c * ASCII + right] = font->Kerning(c, right, fontSize);
        }
    }
    m_kerning = std::move(kerning);
}

float LoggerTextSettings::SlowStep(int previous, uint32_t codepoint) const {
    if (m_font == nullptr) {
        return m_fontSize * 0.5f;
    }
    // The pair may mix ASCII with other characters, so kerning is asked of the font.
    const float kern = previous >= 0 ? m_font->Kerning(static_cast<uint32_t>(previous), codepoint, m_fontSize) : 0.0f;
    return kern + (codepoint < ASCII ? m_ascii[codepoint] : m_font->Advance(codepoint, m_fontSize));
}

float LoggerTextSettings::WidthOf(std::string_view line) const {
    float width = 0.0f;
    int previous = -1;
    for (size_t i = 0; i < line.size();) {
        // A tag leaves `previous` alone, so characters on both sides of it are kerned as
        // neighbours.
        if (const size_t tag = LoggerMarkup::OwnTagLength(line, i); tag > 0) {
            i += tag;
            continue;
        }
        const uint32_t cp = engine::Utf8::NextCodepoint(line, i);
        width += Step(previous, cp);
        previous = static_cast<int>(cp);
    }
    return width;
}

} // namespace ZBDebug::DebugMenu
