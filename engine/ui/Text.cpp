/*
 * Measures text and picks its font size, with two one-entry caches behind const methods.
 * LayoutAtSize parses the text into runs and lays them out, and the preferred sizes and the
 * best-fit search all go through it. FittedFontSize tries sizes until it finds the largest that
 * fits, then remembers the answer with the inputs that led to it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"

namespace engine {

// Returns a reference into the single cache slot, so a later call with other arguments changes the
// result the caller still holds. Parsing depends on the text, size and style but not on the width
// or line spacing, so a change in only those two reuses the runs and redoes just the line
// breaking.
const TextLayoutResult& Text::LayoutAtSize(float width, float fontSize) const {
    const bool bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    const bool italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldAndItalic;
    Cache& c = m_cache;
    const FontAtlas* font = UI::Font();
    const int face = faceIndex();
    const bool sameText = c.valid && c.font == font && c.text == m_text && c.fontSize == fontSize &&
                          c.style == m_fontStyle && c.face == face && c.richText == m_richText;
    if (sameText && c.width == width && c.lineSpacing == m_lineSpacing) {
        return c.layout;
    }
    if (!sameText) {
        RichTextStyle base;
        base.size = fontSize;
        base.bold = bold;
        base.italic = italic;
        c.runs = RichText::Parse(m_text, base, m_richText);
        c.text = m_text;
        c.fontSize = fontSize;
        c.style = m_fontStyle;
        c.face = face;
        c.richText = m_richText;
        c.font = font;
    }
    c.width = width;
    c.lineSpacing = m_lineSpacing;
    c.valid = true;
    if (font != nullptr) {
        TextLayout::Build(*font, c.runs, fontSize, width, m_lineSpacing, c.layout, face);
    } else {
        // The empty layout is cached too; once a font is there its pointer differs from the stored
        // null and the text is laid out again.
        c.layout = TextLayoutResult{};
    }
    return c.layout;
}

// Each trial goes through LayoutAtSize and replaces m_cache, so after a search the cached layout
// and runs() may belong to a size that was tried and rejected.
bool Text::FitsAt(float size, float width, float height) const {
    const bool wrap = m_horizontalOverflow == HorizontalOverflow::Wrap;
    const TextLayoutResult& layout = LayoutAtSize(wrap ? width : 0.0f, size);
    // A word wider than the line is broken between letters, so width matters even when wrapping.
    constexpr float SLACK = 0.01f;
    return layout.height <= height + SLACK && layout.width <= width + SLACK;
}

float Text::FittedFontSize(float width, float height) const {
    if (!m_resizeTextForBestFit) {
        return m_fontSize;
    }
    // Bounds become whole sizes of at least 1: a minimum of 10.7 gives 10, and a maximum below the
    // minimum is raised to it.
    const float lowest = std::max(1.0f, std::floor(m_resizeTextMinSize));
    const float highest = std::max(lowest, std::floor(m_resizeTextMaxSize));
    FitCache& f = m_fit;
    const bool wrap = m_horizontalOverflow == HorizontalOverflow::Wrap;
    const FontAtlas* font = UI::Font();
    const int face = faceIndex();
    if (f.valid && f.font == font && f.text == m_text && f.style == m_fontStyle && f.face == face &&
        f.richText == m_richText && f.wrap == wrap && f.width == width && f.height == height && f.minSize == lowest &&
        f.maxSize == highest && f.lineSpacing == m_lineSpacing) {
        return f.size;
    }
    float size = lowest;
    if (font != nullptr && !m_text.empty()) {
        // Larger sizes never fit better, so the largest fitting size is found by halving the range.
        if (FitsAt(highest, width, height)) {
            size = highest;
        } else {
            int lo = static_cast<int>(lowest); // fits, or nothing fits and the minimum stands
            int hi = static_cast<int>(highest); // does not fit
            // With bounds 10 and 40 and 29 the largest size that fits, the trials are 25 (fits),
            // 32 (no), 28 (fits), 30 (no) and 29 (fits), which leaves lo at 29 and hi at 30.
            while (hi - lo > 1) {
                const int mid = lo + (hi - lo) / 2;
                if (FitsAt(static_cast<float>(mid), width, height)) {
                    lo = mid;
                } else {
                    hi = mid;
                }
            }
            size = static_cast<float>(lo);
        }
    } else {
        // With no font or no text there is nothing to measure, so the maximum stands.
        size = highest;
    }
    f = FitCache{true,  font,   m_text, m_fontStyle, face,          m_richText, wrap,
                 width, height, lowest, highest,     m_lineSpacing, size};
    return size;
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

int Text::faceIndex() const {
    return m_font == FontFace::Display ? UI::DisplayFace() : 0;
}

void Text::Collect(UINode& node) {
    // The first graphic to claim the node keeps it; a text collected after another graphic leaves
    // the node alone.
    if (node.graphic == nullptr) {
        node.graphic = this;
        node.text = this;
    }
}

} // namespace engine
