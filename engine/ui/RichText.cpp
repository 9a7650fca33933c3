/*
 * Turns marked-up text into runs of one style each. Tokenize cuts the text into plain stretches
 * and recognised tags, then marks the tags that pair up. Parse walks those tokens with a stack of
 * styles: a paired opening tag pushes a changed copy of the current style, its closing tag pops
 * it, and other tokens are appended as text. Strip joins the text of the same runs, so both agree
 * on what counts as markup.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

namespace engine {
namespace {

enum class TagKind { None, Bold, Italic, Color, Size };

// begin and end are byte offsets into the source text, so a tag without a partner can still be
// shown exactly as typed. color and size are filled in only by opening tags of that kind.
struct Token {
    size_t begin = 0;
    size_t end = 0;               // exclusive
    TagKind kind = TagKind::None; // None: plain text
    bool closing = false;
    bool valid = false; // a tag with its partner
    Color color{};
    float size = 0.0f;
};

// Removes one matching pair of quotes; a mismatched quote stays part of the value. The length
// check keeps a single quote character from counting as both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Reads the tag between '<' and '>' (exclusive); false when it is not one we know.
bool ReadTag(std::string_view body, Token& t) {
    // Names must match exactly, so upper case or inner spaces leave the tag as plain text.
    if (!body.empty() && body[0] == '/') {
        t.closing = true;
        body.remove_prefix(1);
        if (body == "b") {
            t.kind = TagKind::Bold;
        } else if (body == "i") {
            t.kind = TagKind::Italic;
        } else if (body == "color") {
            t.kind = TagKind::Color;
        } else if (body == "size") {
            t.kind = TagKind::Size;
        }
        return t.kind != TagKind::None;
    }
    if (body == "b") {
        t.kind = TagKind::Bold;
        return true;
    }
    if (body == "i") {
        t.kind = TagKind::Italic;
        return true;
    }
    if (body.starts_with("color=")) {
        const std::string_view value = Unquote(body.substr(6));
        const bool ok = value.starts_with('#')
                            ? (value.size() == 7 || value.size() == 9) && Color::FromHex(value, t.color)
                            : Color::FromName(value, t.color);
        t.kind = ok ? TagKind::Color : TagKind::None;
        return ok;
    }
    if (body.starts_with("size=")) {
        // strtof needs a terminated string, which a view does not guarantee, hence the copy.
        const std::string value(Unquote(body.substr(5)));
        char* end = nullptr;
        const float size = std::strtof(value.c_str(), &end);
        // The whole value must be consumed, so 12px fails at the p. The negated comparison also
        // rejects NaN, and the upper bound rejects infinity.
        if (value.empty() || end != value.c_str() + value.size() || !(size > 0.0f) || size > 10000.0f) {
            return false;
        }
        t.kind = TagKind::Size;
        t.size = size;
        return true;
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t plainStart = 0;
    size_t i = 0;
    auto flushPlain = [&](size_t upTo) {
        if (upTo > plainStart) {
            tokens.push_back({plainStart, upTo});
        }
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // If another '<' comes before any '>', this one is plain text and the later one gets its
        // own try. In "a < b <i>" the '<' at 2 is skipped and the one at 6 starts the tag.
        const size_t close = text.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || text[close] == '<') {
            ++i;
            continue;
        }
        Token tag;
        tag.begin = i;
        tag.end = close + 1;
        if (ReadTag(text.substr(i + 1, close - i - 1), tag)) {
            flushPlain(i);
            tokens.push_back(tag);
            plainStart = tag.end;
        }
        // A rejected tag is stepped over without moving plainStart, so it becomes part of the
        // surrounding plain token.
        i = close + 1;
    }
    flushPlain(text.size());
    // Pair tags like brackets: a closing tag only counts when it closes the innermost open tag.
    std::vector<size_t> open;
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (t.kind == TagKind::None) {
            continue;
        }
        // A mismatched closing tag leaves the stack alone. If b opens, then i opens, then b
        // closes, the innermost is still i, so all three tags stay invalid.
        if (!t.closing) {
            open.push_back(k);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].valid = true;
            t.valid = true;
            open.pop_back();
        }
    }
    return tokens;
}

} // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view text, const RichTextStyle& base, bool richText) {
    std::vector<RichTextRun> runs;
    if (!richText) {
        if (!text.empty()) {
            runs.push_back({std::string(text), base});
        }
        return runs;
    }
    auto append = [&runs](std::string_view piece, const RichTextStyle& style) {
        if (piece.empty()) {
            return;
        }
        if (!runs.empty()) {
            const RichTextStyle& last = runs.back().style;
            // Colours are compared only when set, because color has no effect on the style while
            // hasColor is false.
            if (last.size == style.size && last.bold == style.bold && last.italic == style.italic &&
                last.hasColor == style.hasColor && (!style.hasColor || last.color == style.color)) {
                runs.back().text.append(piece);
                return;
            }
        }
        runs.push_back({std::string(piece), style});
    };
    // The base style stays at the bottom: only valid closing tags pop, and each has a valid
    // opening tag that pushed before it, so back() always has an element.
    std::vector<RichTextStyle> stack{base};
    for (const Token& t : Tokenize(text)) {
        const std::string_view source = text.substr(t.begin, t.end - t.begin);
        if (t.kind == TagKind::None || !t.valid) {
            append(source, stack.back());
        } else if (t.closing) {
            stack.pop_back();
        } else {
            RichTextStyle style = stack.back();
            switch (t.kind) {
            case TagKind::Bold:
                style.bold = true;
                break;
            case TagKind::Italic:
                style.italic = true;
                break;
            case TagKind::Color:
                style.hasColor = true;
                style.color = t.color;
                break;
            case TagKind::Size:
                style.size = t.size;
                break;
            case TagKind::None:
                break;
            }
            stack.push_back(style);
        }
    }
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const auto& run : Parse(text, RichTextStyle{})) {
        out += run.text;
    }
    return out;
}

} // namespace engine
