#pragma once
// A TrueType font for UI text: glyph metrics, measuring and wrapping (no GL needed, so headless layout
// works), and a single-channel signed-distance atlas that the GL renderer uploads once. More faces (a display
// face for headings) can join the same atlas: each has its own glyphs and metrics, selected by index
// (0 is the main font), and they share the bitmap and the fallback fonts.
// Sizes are em sizes in pixels (or canvas units); widths come back in the same unit. Latin-1 plus a few
// typographic marks (dashes, curly quotes, ellipsis, bullet, euro) are placed up front; any other character
// comes from the fallback fonts (Chinese, Japanese, Korean), placed and rasterised into the atlas the first
// time it is measured or drawn; one no font has measures and draws as '?'.
// Not thread-safe: the atlas bitmap is baked lazily on first use, and glyphs are added, on the main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct TextSize {
    float width = 0.0f;   // the widest line's advance
    float height = 0.0f;  // line count × line height
};

// One glyph's quad from a layout, in the caller's unit, y up.
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec4 uv{0.0f};  // u0, v0, u1, v1 in the atlas (v up)
};

struct FontAtlasBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width × height distances, row 0 is the bottom; 128 is the glyph edge
};

class FontAtlas {
public:
    // A single-font TrueType or OpenType file (no collections). Logs an error and returns null when the
    // file is missing, truncated or not a font.
    static std::unique_ptr<FontAtlas> Load(const std::string& ttfPath);
    static std::unique_ptr<FontAtlas> FromMemory(std::vector<uint8_t> ttf);
    // The atlas of this font file, with the given fallback files added, loaded once for the whole process
    // and kept to its end (the UI's layout and the renderer share it, so it is baked once). Null (logged)
    // when the main file is unusable; an unusable fallback is logged and left out.
    // `facePaths` are added as faces 1, 2, … (one that is unusable is logged and left out, so later indices
    // shift; callers check FaceCount()).
    static FontAtlas* Shared(const std::string& ttfPath, const std::vector<std::string>& fallbackPaths = {},
                             const std::vector<std::string>& facePaths = {});
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Every query takes a face index last (0, the main font, by default); an index with no face means 0.
    float Ascent(float size, int face = 0) const { return FaceAt(face).ascent * size; }
    // Negative: below the baseline.
    float Descent(float size, int face = 0) const { return FaceAt(face).descent * size; }
    float LineHeight(float size, int face = 0) const { return FaceAt(face).lineHeight * size; }
    float Advance(uint32_t codepoint, float size, int face = 0) const;
    float Kerning(uint32_t left, uint32_t right, float size, int face = 0) const;

    // Lines split at '\n' only; an empty text is 0 × 0, a trailing '\n' adds an empty line.
    TextSize Measure(std::string_view text, float size, int face = 0) const;
    // Greedy word wrap at spaces; a word wider than maxWidth is broken between characters. Spaces at a
    // break are dropped. maxWidth <= 0 wraps only at '\n'.
    std::vector<std::string> Wrap(std::string_view text, float size, float maxWidth, int face = 0) const;
    TextSize MeasureWrapped(std::string_view text, float size, float maxWidth, int face = 0) const;

    // Appends the quads of text with the first baseline starting at origin; returns the glyph count.
    int Layout(std::string_view text, float size, glm::vec2 origin, std::vector<GlyphQuad>& out, int face = 0) const;

    // Adds another face to this atlas (Latin-1 and the typographic marks, placed beside the main font's);
    // returns its index, or -1 (logged) when the data is not a usable font. Must come before the first
    // Bitmap() call.
    int AddFace(std::vector<uint8_t> ttf);
    int AddFaceFile(const std::string& ttfPath);
    int FaceCount() const { return static_cast<int>(m_faces.size()); }

    // Adds a font for the characters this one lacks (tried in the order added). Must come before the first
    // Bitmap() call. False (logged) when the data is not a usable font.
    bool AddFallback(std::vector<uint8_t> ttf);
    bool AddFallbackFile(const std::string& ttfPath);

    // Baked on first call (tens of milliseconds), then cached for the atlas's life; glyphs added later
    // are rasterised into it as they come (see TakeDirtyRows).
    const FontAtlasBitmap& Bitmap() const;
    // The bitmap rows [firstRow, endRow) changed since the last call (new glyphs); false when none did.
    // The renderer re-uploads those rows.
    bool TakeDirtyRows(int& firstRow, int& endRow) const;
    // How many full bitmaps the process has baked, all atlases together (start-up checks).
    static int BakeCount();
    // How much a faux-bold run lowers the edge threshold, in atlas distance units (0..1).
    float BoldEdgeShift() const;
    // The edge shift that grows a glyph outwards by `em` of its size (an outline), in the same units. The
    // distance field reaches MAX_OUTLINE_EM beyond the edge; wider asks are held there.
    static float OutlineEdgeShift(float em);
    static constexpr float MAX_OUTLINE_EM = 0.11f;
    static constexpr float EDGE_VALUE = 128.0f / 255.0f;

private:
    struct Glyph {
        int font = 0;             // 0: the main font, 1…: the fallbacks in order
        int glyphIndex = 0;
        float advance = 0.0f;     // em
        glm::vec2 quadMin{0.0f};  // em, relative to the pen on the baseline
        glm::vec2 quadMax{0.0f};
        glm::vec4 uv{0.0f};
        glm::ivec4 atlasRect{0};  // x, y (top-down), w, h in atlas pixels; w = 0 for blank glyphs
    };

    struct StbFont;

    // One face: its own font file, glyph slots, kerning and metrics.
    struct Face {
        int font = 0; // index into m_fonts
        int16_t latinSlots[256] = {};
        std::unordered_map<uint32_t, int> extraSlots; // its own characters beyond Latin-1
        size_t kerningFirst = 0;                      // slots [first, first + count) have kerning
        size_t kerningCount = 0;
        std::vector<float> kerning; // em, count × count
        int questionSlot = 0;
        float ascent = 0.0f;
        float descent = 0.0f;
        float lineHeight = 0.0f;
    };

    FontAtlas();
    bool Init(std::vector<uint8_t> ttf);
    const Face& FaceAt(int face) const;
    // Adds a face of font `font` and places its glyphs; false when it lacks '?'.
    bool MakeFace(int font);
    void SizeAtlas();
    int SlotOf(uint32_t codepoint, const Face& face) const;
    float KerningEm(int leftSlot, int rightSlot, const Face& face) const;
    // Metrics and atlas place of `glyphIndex` of font `font`; false when it has no such glyph.
    bool MakeGlyph(int font, int glyphIndex, Glyph& out) const;
    bool Pack(Glyph& g) const;
    void SetUv(Glyph& g) const;
    int AddFallbackGlyph(uint32_t codepoint) const;
    // Draws the glyph's distance field into the bitmap and marks its rows for upload.
    void Rasterise(const Glyph& g) const;
    // Only the drawing, into the glyph's own rectangle (safe beside other glyphs' on other threads);
    // returns the rows drawn.
    int RasteriseInto(const Glyph& g) const;

    std::vector<std::unique_ptr<StbFont>> m_fonts; // [0] the main font, then faces' and fallbacks' in order added
    std::vector<Face> m_faces;
    std::vector<int> m_fallbackFonts; // indices into m_fonts
    // Glyphs and slots grow when a fallback glyph is first asked for (from const queries).
    mutable std::vector<Glyph> m_glyphs;
    mutable std::vector<uint32_t> m_codepoints;
    // Characters from the fallback fonts, shared by every face; -1: no font has it ('?' of the face asking).
    mutable std::unordered_map<uint32_t, int> m_fallbackSlots;
    // Shelf packer state after the last placed glyph.
    mutable int m_packX = 1;
    mutable int m_packY = 1;
    mutable int m_packShelf = 0;
    mutable bool m_fullLogged = false;
    mutable int m_dirtyFirst = 0;
    mutable int m_dirtyEnd = 0;
    int m_atlasWidth = 0;
    int m_atlasHeight = 0;
    mutable FontAtlasBitmap m_bitmap;
};

}  // namespace engine
