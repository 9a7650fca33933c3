#include "debugmenu/logger/LoggerTextSettings.h"

#include "engine/render/FontAtlas.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace ZBDebug::DebugMenu {

LoggerTextSettings::LoggerTextSettings(const engine::Text& text)
    : LoggerTextSettings(engine::UI::Font(), text.m_fontSize, text.m_lineSpacing) {}

LoggerTextSettings::LoggerTextSettings(const engine::FontAtlas* font, float fontSize, float lineSpacing)
    : m_font(font), m_fontSize(fontSize) {
    m_lineHeight = (font != nullptr ? font->LineHeight(fontSize) : fontSize) * lineSpacing;
    for (uint32_t c = 0; c < m_ascii.size(); ++c) {
        m_ascii[c] = font != nullptr ? font->Advance(c, fontSize) : fontSize * 0.5f;
    }
}

float LoggerTextSettings::AdvanceOf(uint32_t codepoint) const {
    if (codepoint < m_ascii.size()) {
        return m_ascii[codepoint];
    }
    return m_font != nullptr ? m_font->Advance(codepoint, m_fontSize) : m_fontSize * 0.5f;
}

float LoggerTextSettings::KerningOf(int previous, uint32_t codepoint) const {
    if (previous < 0 || m_font == nullptr) {
        return 0.0f;
    }
    return m_font->Kerning(static_cast<uint32_t>(previous), codepoint, m_fontSize);
}

float LoggerTextSettings::WidthWith(const Pen& pen, uint32_t codepoint) const {
    return pen.width + KerningOf(pen.previous, codepoint) + AdvanceOf(codepoint);
}

void LoggerTextSettings::Advance(Pen& pen, uint32_t codepoint) const {
    pen.width = WidthWith(pen, codepoint);
    pen.previous = static_cast<int>(codepoint);
}

float LoggerTextSettings::WidthOf(std::string_view line) const {
    Pen pen;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '<') {
            if (const size_t close = line.find('>', i + 1); close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        Advance(pen, engine::Utf8::NextCodepoint(line, i));
    }
    return pen.width;
}

} // namespace ZBDebug::DebugMenu
