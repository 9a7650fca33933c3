/*
 * Turns TrueType fonts into a one-byte-per-pixel distance-field atlas and measures, wraps and lays
 * out text against it. Each font is parsed and its glyphs get metrics and a fixed place in the
 * atlas first; pixels are drawn only when Bitmap is first called. Faces and fallback fonts must be
 * added before that, because the bake fixes the atlas height. Text calls map each codepoint to a
 * slot in m_glyphs and work in em units, scaled by the size at the end. Although const, they can
 * add fallback glyphs, whose changed rows TakeDirtyRows reports.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <stb/stb_truetype.h>

#include "engine/log/Check.h"
#include "engine/log/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// The atlas is baked at this em size; the distance field keeps edges sharp when drawn larger or smaller.
constexpr float BAKE_EM_PIXELS = 48.0f;
constexpr int SDF_PADDING = 6;
// Threads that bake the distance fields at once (the caller's included).
constexpr unsigned BAKE_THREADS = 4;
constexpr unsigned char SDF_ON_EDGE = 128;
// The field drops 128 / 6, about 21.3, per atlas pixel, so it goes from 128 on the outline to 0 at
// the padding's outer border, 6 pixels away.
constexpr float SDF_PIXEL_DIST_SCALE = 128.0f / SDF_PADDING;
constexpr float BOLD_EM = 0.035f;
constexpr int ATLAS_WIDTH = 1024;
// With fallback fonts: at least 2048 rows, and at least this many free beside the faces' glyphs (room for
// about 200 characters of 48 px, about 350 when the main font is alone in a 2048-row atlas).
constexpr int FALLBACK_ATLAS_HEIGHT = 2048;
constexpr int FALLBACK_ROOM_ROWS = 768;
// Baked with each face besides the Latin ranges, where the font has them. All lie above 255, so
// they are found through extraSlots rather than the latinSlots array.
constexpr uint32_t EXTRA_CODEPOINTS[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C,
                                         0x201D, 0x2022, 0x2026, 0x20AC, 0x2212};

using Utf8::NextCodepoint;

// Font files are big-endian. The caller makes sure that four bytes exist from `at` on.
uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | uint32_t{b[at + 3]};
}

// stb_truetype trusts its input and reads past the end of a truncated or foreign file, so the table
// directory is checked against the buffer before stb sees it.
bool LooksLikeFont(const std::vector<uint8_t>& b) {
    if (b.size() < 12) {
        return false;
    }
    const uint32_t tag = ReadU32(b, 0);
    // An OTTO file with CFF outlines gets through here and is refused later by StbFont::Init,
    // which logs the specific reason.
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) {
        return false;
    }
    // The table count is a 16-bit value at byte 4, and each directory record takes 16 bytes after
    // the 12-byte header: 10 tables need at least 172 bytes.
    const size_t tables = (size_t{b[4]} << 8) | b[5];
    if (tables == 0 || 12 + tables * 16 > b.size()) {
        return false;
    }
    for (size_t t = 0; t < tables; ++t) {
        const size_t entry = 12 + t * 16;
        // Held in 64 bits so that the sum below cannot wrap: offset 0xFFFFFFF0 with length 0x20
        // would come out as 0x10 in 32 bits and pass the check.
        const uint64_t offset = ReadU32(b, entry + 8);
        const uint64_t length = ReadU32(b, entry + 12);
        if (offset + length > b.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// One parsed font with the bytes it came from. stb keeps a pointer into the buffer instead of
// copying it, so ttf must stay alive and unchanged as long as info is used, which includes
// fallback glyphs drawn long after loading.
struct FontAtlas::StbFont {
    std::vector<uint8_t> ttf;
    stbtt_fontinfo info{};
    float em = 0.0f;         // font units → em
    float bakeScale = 0.0f;  // font units → atlas pixels

    bool Init(std::vector<uint8_t> bytes) {
        ttf = std::move(bytes);
        if (!LooksLikeFont(ttf) || !stbtt_InitFont(&info, ttf.data(), 0)) {
            return false;
        }
        // stb's distance fields skip cubic curves, so a font with PostScript outlines bakes with its round
        // letters broken: refuse it here rather than draw garbage.
        if (info.cff.size > 0) {
            Log::Error("Fonts with PostScript (CFF) outlines are not supported: use a TrueType-outline font");
            return false;
        }
        // With 2048 font units per em, em is 1/2048 and bakeScale is 48/2048, about 0.0234 atlas
        // pixels per unit.
        em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
        bakeScale = em * BAKE_EM_PIXELS;
        return true;
    }
};

namespace {

int g_bakeCount = 0;

// `ok` tells only whether the file could be opened. An empty file gives ok = true with no bytes
// and is turned down later by LooksLikeFont.
std::vector<uint8_t> ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok) {
        return {};
    }
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// Defined here because StbFont is a complete type only in this file, and destroying the fonts an
// atlas owns needs the complete type.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& ttfPath) {
    bool found = false;
    std::vector<uint8_t> bytes = ReadFile(ttfPath, found);
    if (!found) {
        Log::Error(fmt::format("Font file not found: {}", ttfPath));
        return nullptr;
    }
    auto font = FromMemory(std::move(bytes));
    if (!font) {
        Log::Error(fmt::format("Not a usable TrueType font: {}", ttfPath));
    }
    return font;
}

std::unique_ptr<FontAtlas> FontAtlas::FromMemory(std::vector<uint8_t> ttf) {
    std::unique_ptr<FontAtlas> font(new FontAtlas());
    if (!font->Init(std::move(ttf))) {
        return nullptr;
    }
    return font;
}

FontAtlas* FontAtlas::Shared(const std::string& ttfPath, const std::vector<std::string>& fallbackPaths,
                             const std::vector<std::string>& facePaths) {
    // Kept until the process ends: renderers and layouts of every world may hold it.
    static auto* s_atlases = new std::unordered_map<std::string, std::unique_ptr<FontAtlas>>();
    // The key lists every file in order, since the order decides face numbers and which fallback
    // wins. Main a.ttf, fallback b.ttf and face c.ttf give "a.ttf\nb.ttf\nface:c.ttf"; the "face:"
    // mark keeps a file used as a face apart from the same file used as a fallback.
    std::string key = ttfPath;
    for (const std::string& fallback : fallbackPaths) {
        key += '\n' + fallback;
    }
    for (const std::string& face : facePaths) {
        key += "\nface:" + face;
    }
    const auto it = s_atlases->find(key);
    if (it != s_atlases->end()) {
        return it->second.get();
    }
    std::unique_ptr<FontAtlas> atlas = Load(ttfPath);
    // A face or fallback that fails to load is only logged, and the atlas is kept without it. Only
    // a main font that fails makes the result null.
    if (atlas) {
        for (const std::string& face : facePaths) {
            atlas->AddFaceFile(face);
        }
        for (const std::string& fallback : fallbackPaths) {
            atlas->AddFallbackFile(fallback);
        }
    }
    FontAtlas* raw = atlas.get();
    (*s_atlases)[key] = std::move(atlas);  // a failure is remembered too, so it is logged once
    return raw;
}

int FontAtlas::BakeCount() {
    return g_bakeCount;
}

bool FontAtlas::MakeGlyph(int font, int glyphIndex, Glyph& g) const {
    const StbFont& f = *m_fonts[static_cast<size_t>(font)];
    g = Glyph{};
    g.font = font;
    g.glyphIndex = glyphIndex;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, glyphIndex, &advance, &bearing);
    g.advance = static_cast<float>(advance) * f.em;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, glyphIndex, f.bakeScale, f.bakeScale, &x0, &y0, &x1, &y1);
    // Glyphs without ink, such as the space, skip this and keep only their advance. Pack, SetUv,
    // Layout and RasteriseInto all read an atlasRect of zero width as nothing to draw.
    if (x1 > x0 && y1 > y0 && !stbtt_IsGlyphEmpty(&f.info, glyphIndex)) {
        // Same box stbtt_GetGlyphSDF produces: the bitmap box grown by the padding.
        const int w = x1 - x0 + 2 * SDF_PADDING;
        const int h = y1 - y0 + 2 * SDF_PADDING;
        const float xoff = static_cast<float>(x0 - SDF_PADDING);
        const float yoff = static_cast<float>(y0 - SDF_PADDING);
        // stb's box is in pixels with y down from the baseline; the quad is in em with y up, so
        // the signs flip and top and bottom swap. A box from (2, -30) to (22, 0) grows to 32 x 42
        // at offset (-4, -36), giving quadMin (-0.083, -0.125) and quadMax (0.583, 0.75).
        g.quadMin = {xoff / BAKE_EM_PIXELS, -(yoff + static_cast<float>(h)) / BAKE_EM_PIXELS};
        g.quadMax = {(xoff + static_cast<float>(w)) / BAKE_EM_PIXELS, -yoff / BAKE_EM_PIXELS};
        g.atlasRect = {0, 0, w, h};
    }
    return true;
}

// Shelf packing in the order glyphs arrive; a place never moves, so layout never needs the bitmap.
bool FontAtlas::Pack(Glyph& g) const {
    if (g.atlasRect.z == 0) {
        return true;
    }
    int x = m_packX;
    int y = m_packY;
    int shelf = m_packShelf;
    // One free pixel separates neighbours and shelves. At x = 1000 a 40-pixel glyph would need
    // 1041 columns of 1024, so it opens a new shelf; under a shelf at y = 1 that is 50 high, this
    // one starts at y = 52.
    if (x + g.atlasRect.z + 1 > ATLAS_WIDTH) {
        x = 1;
        y += shelf + 1;
        shelf = 0;
    }
    // A height of 0 means no limit, which MakeFace relies on. On failure the packing position is
    // left as it was, so a smaller glyph may still fit later.
    if (m_atlasHeight > 0 && y + g.atlasRect.w + 1 > m_atlasHeight) {
        return false;
    }
    g.atlasRect.x = x;
    g.atlasRect.y = y;
    m_packX = x + g.atlasRect.z + 1;
    m_packY = y;
    m_packShelf = std::max(shelf, g.atlasRect.w);
    return true;
}

void FontAtlas::SetUv(Glyph& g) const {
    if (g.atlasRect.z == 0) {
        return;
    }
    const auto aw = static_cast<float>(m_atlasWidth);
    const auto ah = static_cast<float>(m_atlasHeight);
    // The bitmap is stored bottom row first, so a top-down rect flips.
    const float top = static_cast<float>(m_atlasHeight - g.atlasRect.y);
    // In a 2048-row atlas a glyph placed at y = 1 with height 42 spans rows 2005 up to 2047 from
    // the bottom, the same rows RasteriseInto writes.
    const float bottom = top - static_cast<float>(g.atlasRect.w);
    g.uv = {static_cast<float>(g.atlasRect.x) / aw, bottom / ah, static_cast<float>(g.atlasRect.x + g.atlasRect.z) / aw,
            top / ah};
}

bool FontAtlas::Init(std::vector<uint8_t> ttf) {
    auto main = std::make_unique<StbFont>();
    if (!main->Init(std::move(ttf))) {
        return false;
    }
    // The main font must come first: it becomes font 0 and face 0, which FaceAt returns for any
    // index it does not know.
    m_fonts.push_back(std::move(main));
    m_atlasWidth = ATLAS_WIDTH;
    if (!MakeFace(0)) {
        return false;
    }
    SizeAtlas();
    return true;
}

// Adds a face whose glyphs take consecutive slots in m_glyphs, which lets the kerning table be
// indexed by slot offset. It places the glyphs but leaves texture coordinates to SizeAtlas, which
// the caller must run afterwards.
bool FontAtlas::MakeFace(int font) {
    const StbFont& f = *m_fonts[static_cast<size_t>(font)];
    const stbtt_fontinfo& info = f.info;
    Face face;
    face.font = font;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    face.ascent = static_cast<float>(ascent) * f.em;
    face.descent = static_cast<float>(descent) * f.em;
    // stb reports descent as a negative number, so subtracting it adds to the height: ascent 1900,
    // descent -500 and no gap at 2048 units per em give about 1.17 em.
    face.lineHeight = static_cast<float>(ascent - descent + lineGap) * f.em;

    std::fill(std::begin(face.latinSlots), std::end(face.latinSlots), int16_t{-1});
    const size_t first = m_glyphs.size();
    auto addGlyph = [&](uint32_t cp) {
        const int glyphIndex = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Index 0 is the font's missing-glyph entry, so such a character gets no slot here and
        // SlotOf resolves it later. The space is the exception and gets a slot regardless.
        if (glyphIndex == 0 && cp != ' ') {
            return;
        }
        Glyph g;
        MakeGlyph(font, glyphIndex, g);
        const auto slot = static_cast<int>(m_glyphs.size());
        m_glyphs.push_back(g);
        m_codepoints.push_back(cp);
        if (cp < 256) {
            face.latinSlots[cp] = static_cast<int16_t>(slot);
        } else {
            face.extraSlots[cp] = slot;
        }
    };
    for (uint32_t cp = 32; cp < 127; ++cp) {
        addGlyph(cp);
    }
    for (uint32_t cp = 160; cp < 256; ++cp) {
        addGlyph(cp);
    }
    for (uint32_t cp : EXTRA_CODEPOINTS) {
        addGlyph(cp);
    }
    // SlotOf needs a slot to return for unknown characters, so a face without this one is refused.
    // Nothing has been packed yet, so cutting both parallel arrays back to `first` undoes the
    // whole attempt.
    if (face.latinSlots[Utf8::REPLACEMENT] < 0) {
        m_glyphs.resize(first);
        m_codepoints.resize(first);
        return false;
    }
    face.questionSlot = face.latinSlots[Utf8::REPLACEMENT];
    // The atlas grows to hold a face (SizeAtlas after this), so its glyphs are placed without a height limit.
    const int height = m_atlasHeight;
    m_atlasHeight = 0;
    for (size_t g = first; g < m_glyphs.size(); ++g) {
        Pack(m_glyphs[g]);
    }
    m_atlasHeight = height;

    const size_t n = m_glyphs.size() - first;
    face.kerningFirst = first;
    face.kerningCount = n;
    // A full table of pairs, left glyph by row and right glyph by column. A face with all 95 + 96
    // + 10 = 201 characters holds 40,401 values, so kerning costs no stb call while text is laid
    // out.
    face.kerning.assign(n * n, 0.0f);
    if (info.kern != 0 || info.gpos != 0) {
        for (size_t a = 0; a < n; ++a) {
            for (size_t b = 0; b < n; ++b) {
                const int k =
                    stbtt_GetGlyphKernAdvance(&info, m_glyphs[first + a].glyphIndex, m_glyphs[first + b].glyphIndex);
                face.kerning[a * n + b] = static_cast<float>(k) * f.em;
            }
        }
    }
    m_faces.push_back(std::move(face));
    return true;
}

// The smallest power-of-two height that holds what is placed (with room for fallback characters when there
// are fallback fonts); texture coordinates follow. Only before the bitmap is baked.
void FontAtlas::SizeAtlas() {
    const int used = m_packY + m_packShelf + 1;
    const int wanted = m_fallbackFonts.empty() ? used : std::max(FALLBACK_ATLAS_HEIGHT, used + FALLBACK_ROOM_ROWS);
    int height = 64;
    // With 600 rows used and no fallback fonts the height becomes 1024; with fallback fonts it is
    // 2048. With 1500 used, 1500 + 768 = 2268 rounds up to 4096.
    while (height < wanted) {
        height *= 2;
    }
    m_atlasHeight = height;
    // Every glyph is redone, not just the new ones, because both the flip and the division in
    // SetUv depend on the height.
    for (Glyph& g : m_glyphs) {
        SetUv(g);
    }
}

// Negative and out-of-range indices give the main face, so the -1 of a failed AddFace can be used
// as a face number and text still draws.
const FontAtlas::Face& FontAtlas::FaceAt(int face) const {
    return face > 0 && face < static_cast<int>(m_faces.size()) ? m_faces[static_cast<size_t>(face)] : m_faces[0];
}

int FontAtlas::AddFace(std::vector<uint8_t> ttf) {
    // After the bake a new height would invalidate the pixels and the texture coordinates already
    // handed out.
    ENGINE_FAIL_COND_V(!m_bitmap.pixels.empty(), -1);
    auto font = std::make_unique<StbFont>();
    if (!font->Init(std::move(ttf))) {
        return -1;
    }
    m_fonts.push_back(std::move(font));
    if (!MakeFace(static_cast<int>(m_fonts.size()) - 1)) {
        // MakeFace has already removed its glyphs, so dropping the font restores the atlas to what
        // it was before the call.
        m_fonts.pop_back();
        return -1;
    }
    SizeAtlas();
    return static_cast<int>(m_faces.size()) - 1;
}

int FontAtlas::AddFaceFile(const std::string& ttfPath) {
    bool found = false;
    std::vector<uint8_t> bytes = ReadFile(ttfPath, found);
    if (!found) {
        Log::Error(fmt::format("Font face file not found: {}", ttfPath));
        return -1;
    }
    const int face = AddFace(std::move(bytes));
    if (face < 0) {
        Log::Error(fmt::format("Not a usable font face: {}", ttfPath));
    }
    return face;
}

bool FontAtlas::AddFallback(std::vector<uint8_t> ttf) {
    ENGINE_FAIL_COND_V(!m_bitmap.pixels.empty(), false);
    auto font = std::make_unique<StbFont>();
    if (!font->Init(std::move(ttf))) {
        return false;
    }
    m_fonts.push_back(std::move(font));
    // No glyphs are made yet: they are added one at a time when a text first needs them. The order
    // of this list is the order in which fonts are searched.
    m_fallbackFonts.push_back(static_cast<int>(m_fonts.size()) - 1);
    // Room for a few hundred characters beside the faces'. The height is fixed from the bake on, so the
    // places and texture coordinates handed out stay valid while glyphs are added.
    SizeAtlas();
    return true;
}

bool FontAtlas::AddFallbackFile(const std::string& ttfPath) {
    bool found = false;
    std::vector<uint8_t> bytes = ReadFile(ttfPath, found);
    if (!found) {
        Log::Error(fmt::format("Fallback font file not found: {}", ttfPath));
        return false;
    }
    if (!AddFallback(std::move(bytes))) {
        Log::Error(fmt::format("Not a usable fallback font: {}", ttfPath));
        return false;
    }
    return true;
}

// Gives the codepoint a slot from the first fallback font that has it, or returns -1. It runs
// inside const text calls and may grow m_glyphs, so callers must not hold a reference to a glyph
// across it.
int FontAtlas::AddFallbackGlyph(uint32_t codepoint) const {
    int slot = -1;
    for (const int font : m_fallbackFonts) {
        const int glyphIndex =
            stbtt_FindGlyphIndex(&m_fonts[static_cast<size_t>(font)]->info, static_cast<int>(codepoint));
        if (glyphIndex == 0) {
            continue;
        }
        Glyph g;
        MakeGlyph(font, glyphIndex, g);
        if (!Pack(g)) {
            if (!m_fullLogged) {
                m_fullLogged = true;
                Log::Warning(fmt::format("Font atlas full: U+{:04X} and later new characters draw as '?'", codepoint));
            }
            return -1; // not remembered: nothing is placed
        }
        // Must come before the push_back, which stores a copy of the glyph.
        SetUv(g);
        slot = static_cast<int>(m_glyphs.size());
        m_glyphs.push_back(g);
        m_codepoints.push_back(codepoint);
        // Before the bake there are no pixels to write; Bitmap then draws this glyph along with
        // the others.
        if (!m_bitmap.pixels.empty()) {
            Rasterise(g);
        }
        break;
    }
    // A character no font has is remembered too (as -1, each face's '?'), so it is looked up once.
    m_fallbackSlots[codepoint] = slot;
    return slot;
}

// Looks in the face's own glyphs first, then among remembered fallback results, then in the
// fallback fonts. Codepoints below 256 never reach the fallbacks: one the face lacks is '?' at
// once. The result is always a valid slot.
int FontAtlas::SlotOf(uint32_t codepoint, const Face& face) const {
    if (codepoint < 256) {
        const int slot = face.latinSlots[codepoint];
        return slot >= 0 ? slot : face.questionSlot;
    }
    if (const auto own = face.extraSlots.find(codepoint); own != face.extraSlots.end()) {
        return own->second;
    }
    int slot = -1;
    if (const auto shared = m_fallbackSlots.find(codepoint); shared != m_fallbackSlots.end()) {
        slot = shared->second;
    } else if (!m_fallbackFonts.empty()) {
        slot = AddFallbackGlyph(codepoint);
    }
    return slot >= 0 ? slot : face.questionSlot;
}

float FontAtlas::KerningEm(int leftSlot, int rightSlot, const Face& face) const {
    // For a face of 201 glyphs starting at slot 201, slot 210 becomes row 9, while slot 402 gives
    // 201 and slot 50 wraps to a huge number, both out of range.
    const auto l = static_cast<size_t>(leftSlot) - face.kerningFirst;
    const auto r = static_cast<size_t>(rightSlot) - face.kerningFirst;
    // Fallback glyphs come from other fonts: no kerning with them (unsigned: below the first wraps too).
    if (l >= face.kerningCount || r >= face.kerningCount) {
        return 0.0f;
    }
    return face.kerning[l * face.kerningCount + r];
}

float FontAtlas::Advance(uint32_t codepoint, float size, int face) const {
    return m_glyphs[static_cast<size_t>(SlotOf(codepoint, FaceAt(face)))].advance * size;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right, float size, int face) const {
    const Face& f = FaceAt(face);
    return KerningEm(SlotOf(left, f), SlotOf(right, f), f) * size;
}

TextSize FontAtlas::Measure(std::string_view text, float size, int face) const {
    if (text.empty()) {
        return {};
    }
    const Face& f = FaceAt(face);
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    int prev = -1;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        // Kerning never crosses a line break, hence the reset of prev. A trailing newline counts
        // as a further line, so "ab\n" is two lines high, whereas empty text has no height at all.
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            prev = -1;
            ++lines;
            continue;
        }
        const int slot = SlotOf(cp, f);
        if (prev >= 0) {
            line += KerningEm(prev, slot, f);
        }
        line += m_glyphs[static_cast<size_t>(slot)].advance;
        prev = slot;
    }
    widest = std::max(widest, line);
    return {widest * size, static_cast<float>(lines) * f.lineHeight * size};
}

// Breaks lines greedily at spaces, and inside a word only when it does not fit on a line by
// itself. With maxWidth of 0 or less, only newlines split the text.
std::vector<std::string> FontAtlas::Wrap(std::string_view text, float size, float maxWidth, int face) const {
    std::vector<std::string> lines;
    if (text.empty()) {
        return lines;
    }
    const Face& f = FaceAt(face);
    struct Char {
        size_t begin;
        size_t end;
        int slot;
        bool space;
    };
    std::vector<Char> chars;
    // Dividing once spares scaling every advance: 200 pixels at size 20 is a limit of 10 em. The
    // lower bound on size avoids a division by zero.
    const float limit = maxWidth / std::max(size, 1e-6f);  // work in em
    // Trailing spaces are dropped, and a range with nothing else still adds an empty string, so
    // blank lines keep their height. Cutting at stored byte offsets never splits a UTF-8 sequence.
    auto emit = [&](size_t from, size_t to) {
        while (to > from && chars[to - 1].space) {
            --to;
        }
        lines.emplace_back(from < to ? text.substr(chars[from].begin, chars[to - 1].end - chars[from].begin)
                                     : std::string_view{});
    };
    auto widthOf = [&](size_t from, size_t to) {
        float w = 0.0f;
        for (size_t k = from; k < to; ++k) {
            if (k > from) {
                w += KerningEm(chars[k - 1].slot, chars[k].slot, f);
            }
            w += m_glyphs[static_cast<size_t>(chars[k].slot)].advance;
        }
        return w;
    };
    size_t paragraphStart = 0;
    // The `<=` lets text that ends in a newline produce a last empty line, which matches the line
    // count in Measure.
    while (paragraphStart <= text.size()) {
        const size_t newline = text.find('\n', paragraphStart);
        const size_t paragraphEnd = newline == std::string_view::npos ? text.size() : newline;
        chars.clear();
        for (size_t i = paragraphStart; i < paragraphEnd;) {
            const size_t begin = i;
            const uint32_t cp = NextCodepoint(text, i);
            chars.push_back({begin, i, SlotOf(cp, f), cp == ' '});
        }
        size_t lineStart = 0;
        size_t breakAt = 0;  // index of the last space seen on this line; 0 = none
        float width = 0.0f;
        for (size_t k = 0; k < chars.size(); ++k) {
            float step = m_glyphs[static_cast<size_t>(chars[k].slot)].advance;
            if (k > lineStart) {
                step += KerningEm(chars[k - 1].slot, chars[k].slot, f);
            }
            // A space never causes a break itself, so spaces may run past the limit; emit trims
            // them if the line ends there.
            if (chars[k].space) {
                breakAt = k;
                width += step;
                continue;
            }
            // Requiring k > lineStart leaves at least one character on each line, so a glyph wider
            // than the limit cannot produce endless empty lines.
            if (maxWidth > 0.0f && k > lineStart && width + step > limit) {
                // With advances of 1 em, no kerning and a limit of 4, "aa bb" overflows at the
                // last b: "aa" is emitted, the space is skipped and the new line starts at index
                // 3.
                if (breakAt > lineStart) {
                    emit(lineStart, breakAt);
                    lineStart = breakAt;
                    while (lineStart < k && chars[lineStart].space) {
                        ++lineStart;
                    }
                } else {
                    emit(lineStart, k);
                    lineStart = k;
                }
                breakAt = 0;
                // Character k is already part of the new line and the loop moves past it, so the
                // width is measured through k: 2 em for "bb" in that example. Kerning against the
                // previous line's end drops out too.
                width = widthOf(lineStart, k + 1);
                continue;
            }
            width += step;
        }
        emit(lineStart, chars.size());
        if (newline == std::string_view::npos) {
            break;
        }
        paragraphStart = newline + 1;
    }
    return lines;
}

// Since Wrap trims line ends, trailing spaces do not count towards the width. Empty text wraps to
// no lines and measures zero.
TextSize FontAtlas::MeasureWrapped(std::string_view text, float size, float maxWidth, int face) const {
    const auto lines = Wrap(text, size, maxWidth, face);
    TextSize result;
    for (const auto& line : lines) {
        result.width = std::max(result.width, Measure(line, size, face).width);
    }
    result.height = static_cast<float>(lines.size()) * LineHeight(size, face);
    return result;
}

// Appends to `out` without clearing it and returns how many quads were added. `origin` is the left
// end of the first baseline with y up, so each new line lowers the pen.
int FontAtlas::Layout(std::string_view text, float size, glm::vec2 origin, std::vector<GlyphQuad>& out,
                      int face) const {
    const Face& f = FaceAt(face);
    glm::vec2 pen = origin;
    int prev = -1;
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            pen = {origin.x, pen.y - f.lineHeight * size};
            prev = -1;
            continue;
        }
        const int slot = SlotOf(cp, f);
        // Taken only after SlotOf, which may have grown m_glyphs, and not kept past this pass of
        // the loop.
        const Glyph& g = m_glyphs[static_cast<size_t>(slot)];
        if (prev >= 0) {
            pen.x += KerningEm(prev, slot, f) * size;
        }
        if (g.atlasRect.z > 0) {
            out.push_back({pen + g.quadMin * size, pen + g.quadMax * size, g.uv});
            ++count;
        }
        pen.x += g.advance * size;
        prev = slot;
    }
    return count;
}

const FontAtlasBitmap& FontAtlas::Bitmap() const {
    // Non-empty pixels are the sign that the bake is done; AddFace, AddFallback and
    // AddFallbackGlyph test the same thing.
    if (!m_bitmap.pixels.empty()) {
        return m_bitmap;
    }
    ++g_bakeCount;
    const auto started = std::chrono::steady_clock::now();
    m_bitmap.width = m_atlasWidth;
    m_bitmap.height = m_atlasHeight;
    m_bitmap.pixels.assign(static_cast<size_t>(m_atlasWidth) * static_cast<size_t>(m_atlasHeight), 0);
    // The distance fields are the bulk of start-up; each glyph owns its rectangle of the bitmap, so the
    // glyphs are shared out among a few threads, joined before the bitmap is handed out.
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The atomic counter hands each index to exactly one thread. m_glyphs must not change
        // meanwhile, which holds because the calling thread is busy in here too until the joins.
        for (size_t i = next++; i < m_glyphs.size(); i = next++) {
            RasteriseInto(m_glyphs[i]);
        }
    };
    // hardware_concurrency may return 0, which clamps to 1 and leaves the caller to work alone; 8
    // cores clamp to 4, so three helpers join it.
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, BAKE_THREADS) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers && t + 1 < m_glyphs.size(); ++t) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The first upload takes the whole bitmap.
    m_dirtyFirst = 0;
    m_dirtyEnd = 0;
    Log::Debug(fmt::format("Font atlas baked: {} glyphs in {:.1f} ms", m_glyphs.size(),
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()));
    return m_bitmap;
}

void FontAtlas::Rasterise(const Glyph& g) const {
    const int ch = RasteriseInto(g);
    if (ch == 0) {
        return;
    }
    // Rows count from the bottom and the end is exclusive: y = 1 with height 42 in a 2048-row
    // atlas marks 2005 to 2047. Several glyphs merge into one span, which may include unchanged
    // rows between them.
    const int first = m_atlasHeight - (g.atlasRect.y + ch);
    const int end = m_atlasHeight - g.atlasRect.y;
    if (m_dirtyEnd <= m_dirtyFirst) {
        m_dirtyFirst = first;
        m_dirtyEnd = end;
    } else {
        m_dirtyFirst = std::min(m_dirtyFirst, first);
        m_dirtyEnd = std::max(m_dirtyEnd, end);
    }
}

// Draws one glyph into its own rectangle and returns the rows written, 0 for none. It leaves the
// dirty range alone, since the bake runs it on several threads at once.
int FontAtlas::RasteriseInto(const Glyph& g) const {
    if (g.atlasRect.z == 0) {
        return 0;
    }
    const StbFont& f = *m_fonts[static_cast<size_t>(g.font)];
    int w = 0;
    int h = 0;
    int xoff = 0;
    int yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&f.info, f.bakeScale, g.glyphIndex, SDF_PADDING, SDF_ON_EDGE,
                                           SDF_PIXEL_DIST_SCALE, &w, &h, &xoff, &yoff);
    if (sdf == nullptr) {
        return 0;
    }
    ENGINE_ASSERT(w == g.atlasRect.z && h == g.atlasRect.w);
    // Clamping to the reserved rectangle keeps a field of another size from spilling over its
    // neighbours. The source still advances by its full width w per row.
    const int cw = std::min(w, g.atlasRect.z);
    const int ch = std::min(h, g.atlasRect.w);
    for (int row = 0; row < ch; ++row) {
        const int atlasRow = m_atlasHeight - 1 - (g.atlasRect.y + row);
        std::memcpy(&m_bitmap.pixels[static_cast<size_t>(atlasRow) * static_cast<size_t>(m_atlasWidth) +
                                     static_cast<size_t>(g.atlasRect.x)],
                    sdf + static_cast<size_t>(row) * static_cast<size_t>(w), static_cast<size_t>(cw));
    }
    stbtt_FreeSDF(sdf, nullptr);
    return ch;
}

// Hands over the rows changed since the last call and forgets them, so the caller has to upload
// them now. When it returns false, the outputs are untouched.
bool FontAtlas::TakeDirtyRows(int& firstRow, int& endRow) const {
    if (m_dirtyEnd <= m_dirtyFirst) {
        return false;
    }
    firstRow = m_dirtyFirst;
    endRow = m_dirtyEnd;
    m_dirtyFirst = 0;
    m_dirtyEnd = 0;
    return true;
}

float FontAtlas::BoldEdgeShift() const {
    // 0.035 em is 1.68 atlas pixels, or 35.84 field steps, so the shift is about 0.14 on the 0 to
    // 1 scale of a sampled texel.
    return BOLD_EM * BAKE_EM_PIXELS * SDF_PIXEL_DIST_SCALE / 255.0f;
}

float FontAtlas::OutlineEdgeShift(float em) {
    // Uses the same conversion as the bold shift. The field reaches only 6 / 48 = 0.125 em beyond
    // the outline, so a wider outline would have no distances left to draw from.
    return std::clamp(em, 0.0f, MAX_OUTLINE_EM) * BAKE_EM_PIXELS * SDF_PIXEL_DIST_SCALE / 255.0f;
}

}  // namespace engine
