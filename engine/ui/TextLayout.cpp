/*
 * Turns styled runs into positioned lines and pieces in two stages. The runs are first decoded
 * into one flat list of characters with their advances, so that a line can break anywhere
 * regardless of run borders. Each turn of the main loop then finds where a line ends, walks that
 * range again to build its pieces and measure it, and moves on to the first character of the next
 * line. Character byte ranges point back into the run texts, so the runs must stay unchanged
 * during the build.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/render/FontAtlas.h"

namespace engine {
namespace {

struct Item {
    uint32_t cp = 0;
    uint32_t begin = 0; // byte range in the run's text
    uint32_t end = 0;
    int run = 0;
    float advance = 0.0f;
};

// Decodes one UTF-8 sequence; malformed bytes come back one at a time as U+FFFD (the font draws '?').
uint32_t Decode(const std::string& s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    if (b0 < 0x80) {
        i += 1;
        return b0;
    }
    // Sequence length from the lead byte; 0 marks a byte that cannot start one. A missing
    // continuation byte, including one cut off by the end of the string, resets it to 0 below.
    int len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    for (int k = 1; k < len; ++k) {
        if (!cont(i + static_cast<size_t>(k))) {
            len = 0;
        }
    }
    if (len == 0) {
        i += 1;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte. For C3 A9 the length is 2, the mask 1F
    // leaves 3, and (3 << 6) | 29 gives E9 (all hexadecimal).
    uint32_t cp = b0 & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

} // namespace

void TextLayout::Build(const FontAtlas& font, const std::vector<RichTextRun>& runs, float baseSize, float maxWidth,
                       float lineSpacing, TextLayoutResult& out, int face) {
    out.pieces.clear();
    out.lines.clear();
    out.width = 0.0f;
    out.height = 0.0f;
    out.glyphs = 0;

    // Kept between calls so its storage is reused; the contents are rebuilt each time.
    static thread_local std::vector<Item> items;
    items.clear();
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        const float size = runs[r].style.size;
        for (size_t i = 0; i < s.size();) {
            const size_t begin = i;
            const uint32_t cp = Decode(s, i);
            items.push_back({cp, static_cast<uint32_t>(begin), static_cast<uint32_t>(i), static_cast<int>(r),
                             cp == '\n' ? 0.0f : font.Advance(cp, size, face)});
        }
    }
    if (items.empty()) {
        return;
    }
    auto sizeOf = [&runs](const Item& it) { return runs[static_cast<size_t>(it.run)].style.size; };
    // Kerning applies only between characters of the same run, since a new run starts a new piece
    // with its own pen position.
    auto kern = [&](size_t prev, size_t cur) {
        return items[prev].run == items[cur].run ? font.Kerning(items[prev].cp, items[cur].cp, sizeOf(items[cur]), face)
                                                 : 0.0f;
    };

    const size_t n = items.size();
    float top = 0.0f;
    size_t i = 0;
    while (true) {
        const size_t lineStart = i;
        size_t end = n;
        size_t next = n;
        bool paragraphEnd = false;
        float x = 0.0f;
        size_t lastSpace = SIZE_MAX;
        // Finds the line's end: `end` is one past its last character and `next` is where the
        // following line starts. They differ when a space or '\n' is dropped between them.
        for (size_t j = lineStart; j <= n; ++j) {
            if (j == n) {
                end = n;
                next = n;
                break;
            }
            const Item& it = items[j];
            if (it.cp == '\n') {
                end = j;
                next = j + 1;
                paragraphEnd = true;
                break;
            }
            const float w = it.advance + (j > lineStart ? kern(j - 1, j) : 0.0f);
            // A space never forces a break itself, so it may hang over the edge; the next
            // character that does not fit then breaks there.
            if (it.cp == ' ') {
                lastSpace = j;
            } else if (maxWidth > 0.0f && j > lineStart && x + w > maxWidth + 1e-3f) {
                // With advances of 10, no kerning and a maxWidth of 35, "ab cd" overflows at 'c'
                // (40), so the line ends before the space with width 20 and the next one starts at
                // 'c'. Only the last space is dropped; earlier ones in a row stay in the width.
                if (lastSpace != SIZE_MAX) {
                    end = lastSpace;
                    next = lastSpace + 1;
                } else {
                    // j is past lineStart here, so each line takes at least one character and the
                    // loop moves on even when maxWidth is narrower than a glyph.
                    end = j;
                    next = j;
                }
                break;
            }
            x += w;
        }

        // The line's pieces, width and height.
        TextLine line;
        float maxSize = 0.0f;
        // Measured afresh because x may include characters after the chosen break.
        float pen = 0.0f;
        const int lineIndex = static_cast<int>(out.lines.size());
        for (size_t k = lineStart; k < end; ++k) {
            const Item& it = items[k];
            maxSize = std::max(maxSize, sizeOf(it));
            const bool sameRun = k > lineStart && items[k - 1].run == it.run;
            if (sameRun) {
                pen += kern(k - 1, k);
                // Neighbours in a line and run are adjacent in the run's text, and the previous
                // step made or extended this line's piece, so appending to the last piece is
                // enough.
                out.pieces.back().text.append(runs[static_cast<size_t>(it.run)].text, it.begin, it.end - it.begin);
            } else {
                out.pieces.push_back({runs[static_cast<size_t>(it.run)].text.substr(it.begin, it.end - it.begin),
                                      it.run, lineIndex, pen});
            }
            pen += it.advance;
            if (it.cp != ' ') {
                ++out.glyphs;
            }
        }
        if (maxSize <= 0.0f) {
            // An empty line takes the size of whatever ends it (or of the text before it).
            maxSize = end < n ? sizeOf(items[end]) : lineStart > 0 ? sizeOf(items[lineStart - 1]) : baseSize;
        }
        line.width = pen;
        line.height = font.LineHeight(maxSize, face) * lineSpacing;
        line.top = top;
        line.baseline = top - font.Ascent(maxSize, face);
        // y points up, so top falls from 0: two lines of height 50 start at 0 and -50, and the
        // block's height ends as 100.
        top -= line.height;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);

        if (next >= n) {
            // A trailing '\n' still opens an empty last line.
            if (paragraphEnd && next == n) {
                TextLine empty;
                const float size = sizeOf(items[n - 1]);
                empty.height = font.LineHeight(size, face) * lineSpacing;
                empty.top = top;
                empty.baseline = top - font.Ascent(size, face);
                top -= empty.height;
                out.lines.push_back(empty);
            }
            break;
        }
        i = next;
    }
    out.height = -top;
}

} // namespace engine
