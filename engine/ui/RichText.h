#pragma once
// Splits UI text with markup into styled runs. Tags: <color=#RRGGBBAA> (or #RRGGBB), <b>, <i>, <size=N>
// (N in the text's units, > 0), each closed by its </tag>, nested properly. A tag that is not closed, a
// closing tag that does not match the innermost open one, an unknown tag or a bad value is not markup:
// it shows literally, so a typo is visible instead of swallowing text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct RichTextStyle {
    float size = 16.0f;
    bool bold = false;
    bool italic = false;
    bool hasColor = false; // false: the text component's colour
    Color color{};
};

struct RichTextRun {
    std::string text; // UTF-8 without tags
    RichTextStyle style;
};

class RichText {
public:
    // Runs in order; adjacent characters of the same style share a run. `richText` false returns the whole
    // text as one run of the base style.
    static std::vector<RichTextRun> Parse(std::string_view text, const RichTextStyle& base, bool richText = true);
    // The text with valid markup removed (what Parse's runs spell together).
    static std::string Strip(std::string_view text);
};

} // namespace engine
