/*
 * Linear scans that strip, recognise and add the viewer's mark-up. StyleLine works in three
 * passes, each on the result of the one before: a system name, then calls after "::", then
 * booleans, so the later passes also read the tags put in earlier. NeedsStyle looks for the same
 * marks in a single cheap pass. StripTags drops whatever stands between angle brackets, while
 * OwnTagLength accepts just the exact forms that the viewer itself writes. Nothing is kept between
 * calls.
 */
#include "debugmenu/logger/LoggerMarkup.h"

#include <cstring>

#include "framework/core/Log/LogSystem.h"

namespace ZBDebug::DebugMenu::LoggerMarkup {
namespace {

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Rule 1: where the chosen system name starts, and its length; npos when no name matches.
size_t FindSystemName(std::string_view line, size_t& length) {
    // The places of " ::" first (usually none or one), then the names in order against them.
    size_t marks[32]; // a wrapped line holds a few at most
    int count = 0;
    // Marks are stored from left to right, and those past the 32nd are ignored, which keeps the
    // array in bounds.
    for (size_t p = line.find(" ::"); p != std::string_view::npos && count < 32; p = line.find(" ::", p + 1)) {
        marks[count++] = p;
    }
    if (count == 0) {
        return std::string_view::npos;
    }
    // The names form the outer loop, so an earlier system wins even when a later one's name stands
    // further left in the line.
    for (int s = 0; s < static_cast<int>(ZBCore::LogSystem::MAX_SYSTEMS); ++s) {
        const std::string_view name = ZBCore::LogSystemName(static_cast<ZBCore::LogSystem>(s));
        for (int m = 0; m < count; ++m) {
            const size_t end = marks[m];
            // Too little text stands before this mark to hold the name; without this test the
            // unsigned subtraction below would wrap round.
            if (end < name.size()) {
                continue;
            }
            const size_t start = end - name.size();
            // Whole names only: "UA_ANALYTICS" is no "ANALYTICS".
            if (line.compare(start, name.size(), name) == 0 && (start == 0 || !IsWordChar(line[start - 1]))) {
                length = name.size();
                return start;
            }
        }
    }
    return std::string_view::npos;
}

// Rule 2: the length of a call "( )?word(word)" at `at`, or 0 when there is none.
size_t CallLength(std::string_view text, size_t at) {
    // For "::Foo(bar)" with `at` 2 the scan ends on the ')' at index 9 and gives 8. Either word
    // may be empty, so "()" counts with length 2.
    size_t i = at;
    if (i < text.size() && text[i] == ' ') {
        ++i;
    }
    while (i < text.size() && IsAlnum(text[i])) {
        ++i;
    }
    if (i >= text.size() || text[i] != '(') {
        return 0;
    }
    ++i;
    while (i < text.size() && IsAlnum(text[i])) {
        ++i;
    }
    if (i >= text.size() || text[i] != ')') {
        return 0;
    }
    return i + 1 - at;
}

// Tests for a whole boolean word starting at `i`, which must be inside the text. `length` is
// meaningful only when the result is true: "trueish" sets it to 4 and still fails on the letter
// that follows.
bool BooleanAt(std::string_view text, size_t i, size_t& length) {
    const char c = text[i];
    if (c != 't' && c != 'T' && c != 'f' && c != 'F') {
        return false;
    }
    // Digits and '_' count as part of a word, so the end of "is_true" is not a boolean.
    if (i > 0 && IsWordChar(text[i - 1])) {
        return false;
    }
    const std::string_view rest = text.substr(i + 1);
    const bool isTrue = (c == 't' || c == 'T') && rest.starts_with("rue");
    const bool isFalse = (c == 'f' || c == 'F') && rest.starts_with("alse");
    if (!isTrue && !isFalse) {
        return false;
    }
    length = isTrue ? 4 : 5;
    return i + length >= text.size() || !IsWordChar(text[i + length]);
}

} // namespace

// Copies the text between tags and skips the tags: "a<b>c<d" gives "ac<d", as the last '<' is
// never closed.
std::string StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        const size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            // No '>' follows this '<', so none follows any later one either: the rest is text.
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        i = close + 1;
    }
    return out;
}

size_t OwnTagLength(std::string_view text, size_t at) {
    if (at >= text.size() || text[at] != '<') {
        return 0;
    }
    const std::string_view rest = text.substr(at);
    for (std::string_view tag : {std::string_view("<b>"), std::string_view("</b>"), std::string_view("</color>")}) {
        if (rest.starts_with(tag)) {
            return tag.size();
        }
    }
    // "<color=#" and six hexadecimal digits, then '>'.
    constexpr std::string_view OPEN = "<color=#";
    // The size test comes first so that index 14, where the '>' must stand, exists. A full opening
    // tag such as "<color=#61ff8c>" is 15 characters long.
    if (rest.size() >= OPEN.size() + 7 && rest.starts_with(OPEN) && rest[OPEN.size() + 6] == '>') {
        for (size_t k = 0; k < 6; ++k) {
            const char c = rest[OPEN.size() + k];
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
                return 0;
            }
        }
        return OPEN.size() + 7;
    }
    return 0;
}

// A yes is only a maybe: "a::b" and "construed" pass here, yet StyleLine returns them unchanged. A
// no is certain, because each rule needs one of these marks.
bool NeedsStyle(std::string_view line) {
    // One pass: a "::", or a boolean's letters after its first ("rue", "alse").
    const size_t n = line.size();
    for (size_t i = 1; i < n; ++i) {
        const char c = line[i];
        if (c == ':' && line[i - 1] == ':') {
            return true;
        }
        if (c == 'r' && i + 2 < n && line[i + 1] == 'u' && line[i + 2] == 'e') {
            return true;
        }
        if (c == 'a' && i + 3 < n && line[i + 1] == 'l' && line[i + 2] == 's' && line[i + 3] == 'e') {
            return true;
        }
    }
    return false;
}

std::string StyleLine(std::string_view line) {
    std::string step1;
    size_t nameLength = 0;
    // Rules 1 and 2 both need a "::", so a line without one goes straight to the boolean pass.
    const bool colons = line.find("::") != std::string_view::npos;
    const size_t name = colons ? FindSystemName(line, nameLength) : std::string_view::npos;
    if (name != std::string_view::npos) {
        // The two tags add 15 + 8 = 23 characters, which the 24 covers.
        step1.reserve(line.size() + 24);
        step1.append(line.substr(0, name));
        step1.append("<color=").append(SYSTEM_COLOR).append(">");
        step1.append(line.substr(name, nameLength));
        step1.append("</color>");
        step1.append(line.substr(name + nameLength));
        // From here `line` is a view into step1, so step1 must not change until step2 is built.
        line = step1;
    }

    std::string step2;
    step2.reserve(line.size() + 32);
    for (size_t i = 0; i < line.size() && colons;) {
        if (line[i] == ':' && i + 1 < line.size() && line[i + 1] == ':') {
            if (const size_t call = CallLength(line, i + 2); call > 0) {
                step2.append("::<color=").append(METHOD_COLOR).append(">");
                step2.append(line.substr(i + 2, call));
                step2.append("</color>");
                i += 2 + call;
                continue;
            }
        }
        // Moving on by one character, not two, lets ":::Run(x)" match at its second colon.
        step2 += line[i++];
    }
    if (!colons) {
        step2.assign(line);
    }

    // Cheap way out before the character-by-character pass; the first letter is left out of the
    // search so that both spellings are found.
    if (step2.find("rue") == std::string::npos && step2.find("alse") == std::string::npos) {
        return step2;
    }
    std::string out;
    out.reserve(step2.size() + 32);
    for (size_t i = 0; i < step2.size();) {
        size_t length = 0;
        // A boolean inside a coloured call gets a nested tag: "::Set(true)" becomes
        // "::<color=#a3d6ff>Set(<color=#90f5f3>true</color>)</color>".
        if (BooleanAt(step2, i, length)) {
            out.append("<color=").append(BOOLEAN_COLOR).append(">");
            out.append(step2, i, length);
            out.append("</color>");
            i += length;
            continue;
        }
        out += step2[i++];
    }
    return out;
}

} // namespace ZBDebug::DebugMenu::LoggerMarkup
