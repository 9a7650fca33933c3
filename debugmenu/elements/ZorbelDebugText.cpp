/*
 * Puts a text description on an engine text, through a free function that text blocks use too.
 */
#include "debugmenu/elements/ZorbelDebugText.h"

#include "engine/ui/Text.h"

namespace ZBDebug::DebugMenu {

// Overwrites all four properties, so nothing from the template's text, colour, size or alignment
// survives. The size is converted to the float that the text holds, for example 14 to 14.0.
void ApplyTextConfig(engine::Text& text, const ZorbelDebugMenu::DebugTextConfig& config) {
    text.SetText(config.m_textString);
    text.SetColor(config.m_color);
    text.m_fontSize = static_cast<float>(config.m_fontSize);
    text.m_alignment = config.m_alignment;
}

void ZorbelDebugText::Apply(const ZorbelDebugMenu::DebugTextConfig& config) {
    if (engine::Text* t = m_text.Get()) {
        ApplyTextConfig(*t, config);
    }
}

// Replaces the string alone; the styling from the last Apply stays.
void ZorbelDebugText::SetText(std::string text) {
    if (engine::Text* t = m_text.Get()) {
        t->SetText(std::move(text));
    }
}

std::string ZorbelDebugText::text() const {
    const engine::Text* t = m_text.Get();
    return t != nullptr ? t->text() : std::string();
}

} // namespace ZBDebug::DebugMenu
