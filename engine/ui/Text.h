#pragma once
// UI text in the game's font: size (em, canvas units), colour, nine-way alignment, optional rich text (see
// RichText.h), wrapping inside the rect or overflowing it, truncation of lines that do not fit the height
// (the first line always shows), line spacing. Bold is drawn as faux bold; italic draws upright (the atlas
// has no slanted glyphs). Preferred sizes are measured with the font's metrics, so they work headless.
// Best fit: the text is drawn at the largest whole size between the minimum and the maximum at which it
// fits its rect (m_fontSize then only counts for the preferred sizes).
// Face: the body font or the display face for headings (UI.h names the files). An outline is drawn around
// the glyphs behind them, its width a fraction of the font size.

#include <string>

#include "engine/content/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class FontAtlas;

class Text : public Graphic {
public:
    enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
    enum class FontFace : int32_t { Body = 0, Display = 1 };
    enum class HorizontalOverflow : int32_t { Wrap = 0, Overflow = 1 };
    enum class VerticalOverflow : int32_t { Truncate = 0, Overflow = 1 };

    static void Reflect(auto& t) {
        t.template Base<Graphic>()
            .Field("m_text", &Text::m_text)
            .Field("m_fontSize", &Text::m_fontSize)
            .Field("m_fontStyle", &Text::m_fontStyle)
            .Field("m_font", &Text::m_font)
            .Field("m_outlineColor", &Text::m_outlineColor)
            .Field("m_outlineWidth", &Text::m_outlineWidth)
            .Field("m_alignment", &Text::m_alignment)
            .Field("m_richText", &Text::m_richText)
            .Field("m_horizontalOverflow", &Text::m_horizontalOverflow)
            .Field("m_verticalOverflow", &Text::m_verticalOverflow)
            .Field("m_lineSpacing", &Text::m_lineSpacing)
            .Field("m_resizeTextForBestFit", &Text::m_resizeTextForBestFit)
            .Field("m_resizeTextMinSize", &Text::m_resizeTextMinSize)
            .Field("m_resizeTextMaxSize", &Text::m_resizeTextMaxSize);
    }

    std::string m_text;
    float m_fontSize = 40.0f;
    FontStyle m_fontStyle = FontStyle::Normal;
    FontFace m_font = FontFace::Body;
    Color m_outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float m_outlineWidth = 0.0f; // ems (fraction of the font size); 0 for none, at most about 0.11
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    HorizontalOverflow m_horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow m_verticalOverflow = VerticalOverflow::Truncate;
    float m_lineSpacing = 1.0f;
    bool m_resizeTextForBestFit = false;
    float m_resizeTextMinSize = 10.0f; // best fit never goes below this, even when the text then overflows
    float m_resizeTextMaxSize = 40.0f; // the largest automatic size

    Text() { m_color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float fontSize() const { return m_fontSize; }
    bool supportRichText() const { return m_richText; }
    bool resizeTextForBestFit() const { return m_resizeTextForBestFit; }
    void SetResizeTextForBestFit(bool on) { m_resizeTextForBestFit = on; }
    float resizeTextMinSize() const { return m_resizeTextMinSize; }
    void SetResizeTextMinSize(float size) { m_resizeTextMinSize = size; }
    float resizeTextMaxSize() const { return m_resizeTextMaxSize; }
    void SetResizeTextMaxSize(float size) { m_resizeTextMaxSize = size; }

    // The size the text is drawn at in a rect of `width` × `height`: m_fontSize without best fit;
    // with it, the largest whole size in [min, max] whose layout fits both (wrapped at `width` when
    // wrapping), or the minimum when none fits. A maximum below the minimum counts as the minimum.
    // Cached until the text, style, bounds or rect change; 0 sizes never come out (at least 1).
    float FittedFontSize(float width, float height) const;

    // Width of the widest line with no wrapping; 0 without a font.
    float preferredWidth() const;
    // Height when wrapped at the current rect width (or unwrapped when overflowing); 0 without a font.
    float preferredHeight() const;
    // Height when wrapped at `width` (the layout pass knows the width before the rect is final).
    float PreferredHeightForWidth(float width) const;

    // The layout at `width` (<= 0: no wrapping); cached until the text, style or width changes.
    const TextLayoutResult& LayoutAt(float width) const { return LayoutAtSize(width, m_fontSize); }
    // The same at another base size (what best fit draws with).
    const TextLayoutResult& LayoutAtSize(float width, float fontSize) const;
    // The runs LayoutAt laid out (their styles colour the pieces).
    const std::vector<RichTextRun>& runs() const { return m_cache.runs; }

    // The atlas face this text is measured and drawn with.
    int faceIndex() const;

    void Collect(UINode& node) override;

private:
    struct Cache {
        bool valid = false;
        const FontAtlas* font = nullptr;
        std::string text;
        float fontSize = 0.0f;
        FontStyle style = FontStyle::Normal;
        int face = 0;
        bool richText = true;
        float width = 0.0f;
        float lineSpacing = 1.0f;
        std::vector<RichTextRun> runs;
        TextLayoutResult layout;
    };
    struct FitCache {
        bool valid = false;
        const FontAtlas* font = nullptr;
        std::string text;
        FontStyle style = FontStyle::Normal;
        int face = 0;
        bool richText = true;
        bool wrap = true;
        float width = 0.0f;
        float height = 0.0f;
        float minSize = 0.0f;
        float maxSize = 0.0f;
        float lineSpacing = 1.0f;
        float size = 0.0f;
    };
    bool FitsAt(float size, float width, float height) const;

    mutable Cache m_cache;
    mutable FitCache m_fit;
};

template <> struct EnumNames<Text::FontStyle> {
    static std::vector<std::pair<const char*, Text::FontStyle>> Get() {
        return {{"Normal", Text::FontStyle::Normal},
                {"Bold", Text::FontStyle::Bold},
                {"Italic", Text::FontStyle::Italic},
                {"BoldAndItalic", Text::FontStyle::BoldAndItalic}};
    }
};
template <> struct EnumNames<Text::FontFace> {
    static std::vector<std::pair<const char*, Text::FontFace>> Get() {
        return {{"Body", Text::FontFace::Body}, {"Display", Text::FontFace::Display}};
    }
};
template <> struct EnumNames<Text::HorizontalOverflow> {
    static std::vector<std::pair<const char*, Text::HorizontalOverflow>> Get() {
        return {{"Wrap", Text::HorizontalOverflow::Wrap}, {"Overflow", Text::HorizontalOverflow::Overflow}};
    }
};
template <> struct EnumNames<Text::VerticalOverflow> {
    static std::vector<std::pair<const char*, Text::VerticalOverflow>> Get() {
        return {{"Truncate", Text::VerticalOverflow::Truncate}, {"Overflow", Text::VerticalOverflow::Overflow}};
    }
};

} // namespace engine
