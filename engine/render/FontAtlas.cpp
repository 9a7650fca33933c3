#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <stb/stb_truetype.h>

#include "engine/log/Check.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The atlas is baked at this em size; the distance field keeps edges sharp when drawn larger or smaller.
constexpr float BAKE_EM_PIXELS = 48.0f;
constexpr int SDF_PADDING = 6;
constexpr unsigned char SDF_ON_EDGE = 128;
constexpr float SDF_PIXEL_DIST_SCALE = 128.0f / SDF_PADDING;
constexpr float BOLD_EM = 0.035f;
constexpr int ATLAS_WIDTH = 1024;
constexpr uint32_t REPLACEMENT = '?';
constexpr uint32_t EXTRA_CODEPOINTS[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2212};

// Decodes one UTF-8 sequence at text[i], advancing i. Malformed input yields REPLACEMENT and skips one byte,
// so a broken string still lays out instead of stopping.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto c0 = static_cast<unsigned char>(text[i]);
    if (c0 < 0x80) {
        ++i;
        return c0;
    }
    int length = 0;
    uint32_t cp = 0;
    if ((c0 & 0xE0) == 0xC0) {
        length = 2;
        cp = c0 & 0x1F;
    } else if ((c0 & 0xF0) == 0xE0) {
        length = 3;
        cp = c0 & 0x0F;
    } else if ((c0 & 0xF8) == 0xF0) {
        length = 4;
        cp = c0 & 0x07;
    } else {
        ++i;
        return REPLACEMENT;
    }
    if (i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return REPLACEMENT;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(length);
    return cp;
}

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
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) {
        return false;
    }
    const size_t tables = (size_t{b[4]} << 8) | b[5];
    if (tables == 0 || 12 + tables * 16 > b.size()) {
        return false;
    }
    for (size_t t = 0; t < tables; ++t) {
        const size_t entry = 12 + t * 16;
        const uint64_t offset = ReadU32(b, entry + 8);
        const uint64_t length = ReadU32(b, entry + 12);
        if (offset + length > b.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace

struct FontAtlas::StbFont {
    stbtt_fontinfo info{};
};

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& ttfPath) {
    std::ifstream in(ttfPath, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Font file not found: {}", ttfPath));
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

bool FontAtlas::Init(std::vector<uint8_t> ttf) {
    m_ttf = std::move(ttf);
    m_font = std::make_unique<StbFont>();
    if (!LooksLikeFont(m_ttf) || !stbtt_InitFont(&m_font->info, m_ttf.data(), 0)) {
        return false;
    }
    const stbtt_fontinfo& info = m_font->info;
    const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    m_ascent = static_cast<float>(ascent) * em;
    m_descent = static_cast<float>(descent) * em;
    m_lineHeight = static_cast<float>(ascent - descent + lineGap) * em;
    m_bakeScale = em * BAKE_EM_PIXELS;

    std::fill(std::begin(m_latinSlots), std::end(m_latinSlots), int16_t{-1});
    auto addGlyph = [&](uint32_t cp) {
        const int glyphIndex = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        if (glyphIndex == 0 && cp != ' ') {
            return;
        }
        Glyph g;
        g.glyphIndex = glyphIndex;
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyphIndex, &advance, &bearing);
        g.advance = static_cast<float>(advance) * em;
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, glyphIndex, m_bakeScale, m_bakeScale, &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0 && !stbtt_IsGlyphEmpty(&info, glyphIndex)) {
            // Same box stbtt_GetGlyphSDF produces: the bitmap box grown by the padding.
            const int w = x1 - x0 + 2 * SDF_PADDING;
            const int h = y1 - y0 + 2 * SDF_PADDING;
            const float xoff = static_cast<float>(x0 - SDF_PADDING);
            const float yoff = static_cast<float>(y0 - SDF_PADDING);
            g.quadMin = {xoff / BAKE_EM_PIXELS, -(yoff + static_cast<float>(h)) / BAKE_EM_PIXELS};
            g.quadMax = {(xoff + static_cast<float>(w)) / BAKE_EM_PIXELS, -yoff / BAKE_EM_PIXELS};
            g.atlasRect = {0, 0, w, h};
        }
        const auto slot = static_cast<int>(m_glyphs.size());
        m_glyphs.push_back(g);
        m_codepoints.push_back(cp);
        if (cp < 256) {
            m_latinSlots[cp] = static_cast<int16_t>(slot);
        } else {
            m_extraSlots[cp] = slot;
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
    if (m_latinSlots[REPLACEMENT] < 0) {
        return false;
    }
    m_questionSlot = m_latinSlots[REPLACEMENT];

    // Shelf packing in codepoint order; positions are fixed here so layout never needs the bitmap.
    int x = 1;
    int y = 1;
    int shelf = 0;
    for (Glyph& g : m_glyphs) {
        if (g.atlasRect.z == 0) {
            continue;
        }
        if (x + g.atlasRect.z + 1 > ATLAS_WIDTH) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g.atlasRect.x = x;
        g.atlasRect.y = y;
        x += g.atlasRect.z + 1;
        shelf = std::max(shelf, g.atlasRect.w);
    }
    m_atlasWidth = ATLAS_WIDTH;
    m_atlasHeight = 64;
    while (m_atlasHeight < y + shelf + 1) {
        m_atlasHeight *= 2;
    }
    const auto aw = static_cast<float>(m_atlasWidth);
    const auto ah = static_cast<float>(m_atlasHeight);
    for (Glyph& g : m_glyphs) {
        if (g.atlasRect.z == 0) {
            continue;
        }
        // The bitmap is stored bottom row first, so a top-down rect flips.
        const float top = static_cast<float>(m_atlasHeight - g.atlasRect.y);
        const float bottom = top - static_cast<float>(g.atlasRect.w);
        g.uv = {static_cast<float>(g.atlasRect.x) / aw, bottom / ah,
                static_cast<float>(g.atlasRect.x + g.atlasRect.z) / aw, top / ah};
    }

    const auto n = m_glyphs.size();
    m_kerning.assign(n * n, 0.0f);
    if (info.kern != 0 || info.gpos != 0) {
        for (size_t a = 0; a < n; ++a) {
            for (size_t b = 0; b < n; ++b) {
                const int k = stbtt_GetGlyphKernAdvance(&info, m_glyphs[a].glyphIndex, m_glyphs[b].glyphIndex);
                m_kerning[a * n + b] = static_cast<float>(k) * em;
            }
        }
    }
    return true;
}

int FontAtlas::SlotOf(uint32_t codepoint) const {
    if (codepoint < 256) {
        const int slot = m_latinSlots[codepoint];
        return slot >= 0 ? slot : m_questionSlot;
    }
    const auto it = m_extraSlots.find(codepoint);
    return it != m_extraSlots.end() ? it->second : m_questionSlot;
}

float FontAtlas::KerningEm(int leftSlot, int rightSlot) const {
    return m_kerning[static_cast<size_t>(leftSlot) * m_glyphs.size() + static_cast<size_t>(rightSlot)];
}

float FontAtlas::Advance(uint32_t codepoint, float size) const {
    return m_glyphs[static_cast<size_t>(SlotOf(codepoint))].advance * size;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right, float size) const {
    return KerningEm(SlotOf(left), SlotOf(right)) * size;
}

TextSize FontAtlas::Measure(std::string_view text, float size) const {
    if (text.empty()) {
        return {};
    }
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    int prev = -1;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            prev = -1;
            ++lines;
            continue;
        }
        const int slot = SlotOf(cp);
        if (prev >= 0) {
            line += KerningEm(prev, slot);
        }
        line += m_glyphs[static_cast<size_t>(slot)].advance;
        prev = slot;
    }
    widest = std::max(widest, line);
    return {widest * size, static_cast<float>(lines) * m_lineHeight * size};
}

std::vector<std::string> FontAtlas::Wrap(std::string_view text, float size, float maxWidth) const {
    std::vector<std::string> lines;
    if (text.empty()) {
        return lines;
    }
    struct Char {
        size_t begin;
        size_t end;
        int slot;
        bool space;
    };
    std::vector<Char> chars;
    const float limit = maxWidth / std::max(size, 1e-6f);  // work in em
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
                w += KerningEm(chars[k - 1].slot, chars[k].slot);
            }
            w += m_glyphs[static_cast<size_t>(chars[k].slot)].advance;
        }
        return w;
    };
    size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        const size_t newline = text.find('\n', paragraphStart);
        const size_t paragraphEnd = newline == std::string_view::npos ? text.size() : newline;
        chars.clear();
        for (size_t i = paragraphStart; i < paragraphEnd;) {
            const size_t begin = i;
            const uint32_t cp = NextCodepoint(text, i);
            chars.push_back({begin, i, SlotOf(cp), cp == ' '});
        }
        size_t lineStart = 0;
        size_t breakAt = 0;  // index of the last space seen on this line; 0 = none
        float width = 0.0f;
        for (size_t k = 0; k < chars.size(); ++k) {
            float step = m_glyphs[static_cast<size_t>(chars[k].slot)].advance;
            if (k > lineStart) {
                step += KerningEm(chars[k - 1].slot, chars[k].slot);
            }
            if (chars[k].space) {
                breakAt = k;
                width += step;
                continue;
            }
            if (maxWidth > 0.0f && k > lineStart && width + step > limit) {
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

TextSize FontAtlas::MeasureWrapped(std::string_view text, float size, float maxWidth) const {
    const auto lines = Wrap(text, size, maxWidth);
    TextSize result;
    for (const auto& line : lines) {
        result.width = std::max(result.width, Measure(line, size).width);
    }
    result.height = static_cast<float>(lines.size()) * LineHeight(size);
    return result;
}

int FontAtlas::Layout(std::string_view text, float size, glm::vec2 origin, std::vector<GlyphQuad>& out) const {
    glm::vec2 pen = origin;
    int prev = -1;
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            pen = {origin.x, pen.y - m_lineHeight * size};
            prev = -1;
            continue;
        }
        const int slot = SlotOf(cp);
        const Glyph& g = m_glyphs[static_cast<size_t>(slot)];
        if (prev >= 0) {
            pen.x += KerningEm(prev, slot) * size;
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
    if (!m_bitmap.pixels.empty()) {
        return m_bitmap;
    }
    m_bitmap.width = m_atlasWidth;
    m_bitmap.height = m_atlasHeight;
    m_bitmap.pixels.assign(static_cast<size_t>(m_atlasWidth) * static_cast<size_t>(m_atlasHeight), 0);
    for (const Glyph& g : m_glyphs) {
        if (g.atlasRect.z == 0) {
            continue;
        }
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&m_font->info, m_bakeScale, g.glyphIndex, SDF_PADDING, SDF_ON_EDGE,
                                               SDF_PIXEL_DIST_SCALE, &w, &h, &xoff, &yoff);
        if (sdf == nullptr) {
            continue;
        }
        ENGINE_ASSERT(w == g.atlasRect.z && h == g.atlasRect.w);
        const int cw = std::min(w, g.atlasRect.z);
        const int ch = std::min(h, g.atlasRect.w);
        for (int row = 0; row < ch; ++row) {
            const int atlasRow = m_atlasHeight - 1 - (g.atlasRect.y + row);
            std::memcpy(&m_bitmap.pixels[static_cast<size_t>(atlasRow) * static_cast<size_t>(m_atlasWidth) +
                                         static_cast<size_t>(g.atlasRect.x)],
                        sdf + static_cast<size_t>(row) * static_cast<size_t>(w), static_cast<size_t>(cw));
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    return m_bitmap;
}

float FontAtlas::BoldEdgeShift() const {
    return BOLD_EM * BAKE_EM_PIXELS * SDF_PIXEL_DIST_SCALE / 255.0f;
}

}  // namespace engine
