#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"

namespace engine {

const TextLayoutResult& Text::LayoutAt(float width) const {
    const bool bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    const bool italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldAndItalic;
    Cache& c = m_cache;
    const FontAtlas* font = UI::Font();
    const bool sameText = c.valid && c.font == font && c.text == m_text && c.fontSize == m_fontSize &&
                          c.style == m_fontStyle && c.richText == m_richText;
    if (sameText && c.width == width && c.lineSpacing == m_lineSpacing) {
        return c.layout;
    }
    if (!sameText) {
        RichTextStyle base;
        base.size = m_fontSize;
        base.bold = bold;
        base.italic = italic;
        c.runs = RichText::Parse(m_text, base, m_richText);
        c.text = m_text;
        c.fontSize = m_fontSize;
        c.style = m_fontStyle;
        c.richText = m_richText;
        c.font = font;
    }
    c.width = width;
    c.lineSpacing = m_lineSpacing;
    c.valid = true;
    if (font != nullptr) {
        TextLayout::Build(*font, c.runs, m_fontSize, width, m_lineSpacing, c.layout);
    } else {
        c.layout = TextLayoutResult{};
    }
    return c.layout;
}

float Text::preferredWidth() const {
    return LayoutAt(0.0f).width;
}

float Text::PreferredHeightForWidth(float width) const {
    return LayoutAt(m_horizontalOverflow == HorizontalOverflow::Wrap ? width : 0.0f).height;
}

float Text::preferredHeight() const {
    const auto* rect = GetComponent<RectTransform>();
    return PreferredHeightForWidth(rect != nullptr ? rect->rect().width() : 0.0f);
}

void Text::Collect(UINode& node) {
    if (node.graphic == nullptr) {
        node.graphic = this;
        node.text = this;
    }
}

} // namespace engine
