#pragma once
// Lays styled runs out into lines: greedy word wrap at spaces (a word wider than the line breaks between
// characters, the space at a break is dropped), '\n' for new lines, per-line height from the largest size on
// the line. Needs only the font's metrics, so it works headless. Positions are in the text's units with the
// origin at the top-left of the text block, y up (baselines are negative).

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {

class FontAtlas;

// A stretch of one line in one style: what becomes one text command.
struct TextPiece {
    std::string text; // UTF-8
    int run = 0;      // index of the run it came from (its style)
    int line = 0;
    float x = 0.0f; // pen start from the line's left edge
};

struct TextLine {
    float width = 0.0f;    // advance of the line's glyphs, without the space dropped at a break
    float height = 0.0f;   // line height × line spacing
    float baseline = 0.0f; // from the block's top, negative
    float top = 0.0f;      // from the block's top, 0 or negative
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    std::vector<TextLine> lines;
    float width = 0.0f;  // widest line
    float height = 0.0f; // sum of line heights
    int glyphs = 0;      // visible (non-space) characters
};

class TextLayout {
public:
    // maxWidth <= 0 breaks only at '\n'. lineSpacing multiplies every line's height (1 = the font's).
    // face: the atlas face every run is measured with.
    static void Build(const FontAtlas& font, const std::vector<RichTextRun>& runs, float baseSize, float maxWidth,
                      float lineSpacing, TextLayoutResult& out, int face = 0);
};

} // namespace engine
