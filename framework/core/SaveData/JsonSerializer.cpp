/*
 * Turns JsonValue trees into JSON text and back. JsonEncode runs a Writer that appends into one
 * string while walking the tree, and JsonDecode runs a Reader that moves a single cursor over the
 * text by recursive descent. Both give up at the first failure and pass false up through the
 * recursion, after which the half-built result is dropped, so neither repairs its state on the way
 * out. They share the UTF-8 helpers, and each counts its own nesting against the same limit. Kinds
 * are not recorded in the text: a whole float such as 2.0 is written as "2" and comes back as a
 * 32-bit integer.
 */
#include "framework/core/SaveData/JsonSerializer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ZBCore::SaveData {

namespace {

constexpr char HEX_DIGITS[] = "0123456789abcdef";
// Takes the place of an undecodable byte when writing or reading, and of a lone surrogate escape
// when reading.
constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Length of the well-formed UTF-8 sequence at `s` (1 to 4) and its code point, or 0 when the bytes
// there are not one (overlong forms, encoded surrogates and values past U+10FFFF included).
size_t ReadUtf8(const unsigned char* s, size_t available, uint32_t& codePoint) {
    // The first byte is read before any length check, so callers must have at least one byte left.
    const unsigned char lead = s[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t length = 0;
    // These bounds apply to the second byte only; later bytes always have the full 0x80 to 0xBF
    // range.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so two-byte leads begin at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        // After 0xE0 a second byte below 0xA0 would encode a value that fits in two bytes, and
        // after 0xED one above 0x9F would encode a surrogate (0xD800 to 0xDFFF).
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        // After 0xF0 a second byte below 0x90 would be overlong, and after 0xF4 one above 0x8F
        // would pass U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed, and this check keeps the loop
    // inside the buffer.
    if (available < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char c = s[i];
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (c < min || c > max) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        // When a later byte fails, codePoint is left half built, so callers must look at the
        // returned length first.
        codePoint = (codePoint << 6) | (c & 0x3Fu);
    }
    return length;
}

// Encodes without checking: the caller must already have replaced surrogates and must stay within
// U+10FFFF. The size of the value picks the byte count, so 0xE9 becomes the two bytes C3 A9.
void AppendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// ---------------------------------------------------------------------------------------------------
// Writing

void AppendUnicodeEscape(std::string& out, uint32_t unit) {
    const char escape[6] = {'\\',
                            'u',
                            HEX_DIGITS[(unit >> 12) & 0xF],
                            HEX_DIGITS[(unit >> 8) & 0xF],
                            HEX_DIGITS[(unit >> 4) & 0xF],
                            HEX_DIGITS[unit & 0xF]};
    out.append(escape, sizeof(escape));
}

// Writes the text quoted and in pure ASCII. Printable stretches are copied in one append, and the
// loop stops only at bytes that need an escape.
void AppendString(std::string& out, std::string_view text) {
    out.push_back('"');
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const size_t runStart = i;
        while (i < size && bytes[i] >= 32 && bytes[i] <= 126 && bytes[i] != '"' && bytes[i] != '\\') {
            ++i;
        }
        out.append(text.data() + runStart, i - runStart);
        if (i == size) {
            break;
        }
        const unsigned char c = bytes[i];
        switch (c) {
        case '"':
            out.append("\\\"");
            ++i;
            break;
        case '\\':
            out.append("\\\\");
            ++i;
            break;
        case '\b':
            out.append("\\b");
            ++i;
            break;
        case '\f':
            out.append("\\f");
            ++i;
            break;
        case '\n':
            out.append("\\n");
            ++i;
            break;
        case '\r':
            out.append("\\r");
            ++i;
            break;
        case '\t':
            out.append("\\t");
            ++i;
            break;
        default: {
            // Gets here for the remaining control characters, byte 127 and everything from 0x80
            // up; ReadUtf8 returns the ASCII ones unchanged with length 1.
            uint32_t codePoint = c;
            const size_t length = ReadUtf8(bytes + i, size - i, codePoint);
            if (length == 0) {
                codePoint = REPLACEMENT_CHARACTER;
                i += 1;
            } else {
                i += length;
            }
            if (codePoint >= 0x10000) {
                // Outside the basic plane the text is written as its UTF-16 surrogate pair.
                const uint32_t offset = codePoint - 0x10000;
                AppendUnicodeEscape(out, 0xD800 + (offset >> 10));
                AppendUnicodeEscape(out, 0xDC00 + (offset & 0x3FF));
            } else {
                AppendUnicodeEscape(out, codePoint);
            }
            break;
        }
        }
    }
    out.push_back('"');
}

// Holds the output by reference, so the string must outlive the writer. A writer serves one
// encode: after a failure its depth stays raised and the output holds partial text.
class Writer {
public:
    Writer(std::string& out, bool pretty) : m_out(out), m_pretty(pretty) {}

    // `level` is the indentation of the line the value stands on, which is separate from the
    // nesting depth counted by Enter. Each dereference is covered by its case, since the getters
    // return null only for another kind.
    bool Write(const JsonValue& value, int level) {
        switch (value.Kind()) {
        case JsonKind::Null:
            m_out.append("null");
            return true;
        case JsonKind::Bool:
            m_out.append(*value.AsBool() ? "true" : "false");
            return true;
        case JsonKind::Int32:
            return JsonSerializer::AppendNumber(m_out, *value.AsInt32());
        case JsonKind::Int64:
            // Integers share the double path, so a 64-bit value from 1e15 up is written in the
            // 15-digit form rather than digit by digit.
            return JsonSerializer::AppendNumber(m_out, static_cast<double>(*value.AsInt64()));
        case JsonKind::Float:
            // The float is widened first, so the digits are those of its exact value: 0.1f is
            // written as 0.100000001490116.
            return JsonSerializer::AppendNumber(m_out, *value.AsFloat());
        case JsonKind::Double:
            return JsonSerializer::AppendNumber(m_out, *value.AsDouble());
        case JsonKind::String:
            AppendString(m_out, *value.AsString());
            return true;
        case JsonKind::List:
            return WriteList(*value.AsList(), level);
        case JsonKind::Map:
            return WriteMap(*value.AsMap(), level);
        }
        // Reached only when the kind matches none of the cases; the encode then fails.
        return false;
    }

private:
    // Counts open lists and maps together: the 512th nested one still passes and the 513th fails.
    // Every successful Enter must be paired with a Leave, or siblings would add up as if they were
    // nested.
    bool Enter() { return ++m_depth <= JsonSerializer::MAX_DEPTH; }
    void Leave() { --m_depth; }

    void Indent(int level) { m_out.append(static_cast<size_t>(3 * level), ' '); }

    bool WriteList(const JsonList& list, int level) {
        if (!Enter()) {
            return false;
        }
        m_out.push_back('[');
        bool first = true;
        for (const JsonValue& element : list) {
            if (!first) {
                m_out.append(", ");
            }
            first = false;
            // Lists stay on one line even in pretty mode, so the level is passed on unchanged and
            // a map inside a list indents relative to the line the list began on.
            if (!Write(element, level)) {
                return false;
            }
        }
        m_out.push_back(']');
        Leave();
        return true;
    }

    // The separator goes before every member but the first, so no trailing comma can appear.
    // Compact output looks like {"a":1, "b":2}, with a blank after the comma but none after the
    // colon.
    bool WriteMember(const JsonMap::Entry& entry, int level, bool first) {
        if (m_pretty) {
            if (!first) {
                m_out.append(",\n");
            }
            Indent(level + 1);
        } else if (!first) {
            m_out.append(", ");
        }
        AppendString(m_out, entry.first);
        m_out.append(m_pretty ? ": " : ":");
        return Write(entry.second, level + 1);
    }

public:
    // Public because JsonEncode can start from a bare map. An empty map in pretty mode still gets
    // both line breaks, which leaves a blank line between its braces.
    bool WriteMap(const JsonMap& map, int level) {
        if (!Enter()) {
            return false;
        }
        m_out.push_back('{');
        if (m_pretty) {
            m_out.push_back('\n');
            // Sorts pointers, so neither the entries nor the map's own order is touched. Keys
            // compare byte by byte and are unique within a map, so the result does not depend on
            // the sort being stable.
            std::vector<const JsonMap::Entry*> sorted;
            sorted.reserve(map.Size());
            for (const JsonMap::Entry& entry : map) {
                sorted.push_back(&entry);
            }
            std::sort(sorted.begin(), sorted.end(),
                      [](const JsonMap::Entry* a, const JsonMap::Entry* b) { return a->first < b->first; });
            bool first = true;
            for (const JsonMap::Entry* entry : sorted) {
                if (!WriteMember(*entry, level, first)) {
                    return false;
                }
                first = false;
            }
            m_out.push_back('\n');
            Indent(level);
        } else {
            bool first = true;
            for (const JsonMap::Entry& entry : map) {
                if (!WriteMember(entry, level, first)) {
                    return false;
                }
                first = false;
            }
        }
        m_out.push_back('}');
        Leave();
        return true;
    }

private:
    std::string& m_out;
    bool m_pretty;
    int m_depth = 0;
};

// ---------------------------------------------------------------------------------------------------
// Reading

bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A bare word (number or literal) runs up to whitespace or a structural character.
bool IsWordBreak(char c) {
    return IsWhitespace(c) || c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}' || c == '"';
}

// Returns -1 for anything that is not a hex digit; both letter cases are accepted.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The whole run must be used up, so "12-3" fails, as does a value too large for T. Leading zeros
// are accepted: "007" gives 7.
template <typename T> bool ParseInteger(std::string_view run, T& out) {
    if (!run.empty() && run.front() == '+') {
        run.remove_prefix(1);
        // from_chars takes no leading plus, so it is stripped here; without this check "+-5" would
        // then pass as -5.
        if (run.empty() || run.front() == '-') {
            return false;
        }
    }
    const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), out);
    return error == std::errc() && end == run.data() + run.size();
}

// Picks the number's kind from how it is spelled, not from its value alone. `out` is assigned only
// on success.
bool ParseNumber(std::string_view run, JsonValue& out) {
    bool isFloat = false;
    for (const char c : run) {
        if (c == '.' || c == 'e' || c == 'E') {
            isFloat = true;
        } else if (!((c >= '0' && c <= '9') || c == '-' || c == '+')) {
            // This filter also keeps out words such as "inf" and "nan", which from_chars would
            // accept as floating-point text.
            return false;
        }
    }
    if (isFloat) {
        // An exponent without a point is read as a float too: our own writer puts large and tiny
        // numbers that way ("1E+20"), and refusing them would make such a bucket unreadable.
        if (!run.empty() && run.front() == '+') {
            run.remove_prefix(1);
            if (run.empty() || run.front() == '-' || run.front() == '+') {
                return false;
            }
        }
        float value = 0.0f;
        const auto [end, error] =
            std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::general);
        // A value too small for a normal float, such as "1E-40", also goes on to the double below,
        // where it keeps its precision.
        if (error == std::errc() && end == run.data() + run.size() && std::isfinite(value) &&
            std::fpclassify(value) != FP_SUBNORMAL) {
            out = value;
            return true;
        }
        // Past a float's range (the writer prints any finite double, "1E+40"): a double, so that
        // everything the writer writes reads back.
        double wide = 0.0;
        const auto [wideEnd, wideError] =
            std::from_chars(run.data(), run.data() + run.size(), wide, std::chars_format::general);
        if (wideError != std::errc() || wideEnd != run.data() + run.size() || !std::isfinite(wide)) {
            return false;
        }
        out = wide;
        return true;
    }
    // The length counts the sign. Nine characters reach at most 999999999, which always fits 32
    // bits, so no range check is needed.
    if (run.size() <= 9) {
        int32_t value = 0;
        if (!ParseInteger(run, value)) {
            return false;
        }
        out = value;
        return true;
    }
    int64_t value = 0;
    if (!ParseInteger(run, value)) {
        return false;
    }
    // "2147483647" is narrowed, while "2147483648" stays 64-bit. So does "-2147483648", because
    // the lower bound is the negated maximum. A run of 12 or more characters stays 64-bit even
    // when zero padding makes its value small.
    if (run.size() <= 11 && value >= -std::numeric_limits<int32_t>::max() &&
        value <= std::numeric_limits<int32_t>::max()) {
        out = static_cast<int32_t>(value);
    } else {
        out = value;
    }
    return true;
}

// Works on a view without copying it, so the text must outlive the reader. Each Read method
// expects the cursor on the first character of its item and leaves it just past the item on
// success; after a failure the cursor has no useful position.
class Reader {
public:
    explicit Reader(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    // Any value may stand at the top, not just a map or list. Blanks around it are allowed, but
    // anything else after it makes the whole text invalid.
    std::optional<JsonValue> ReadDocument() {
        JsonValue value;
        SkipWhitespace();
        if (!ReadValue(value)) {
            return std::nullopt;
        }
        SkipWhitespace();
        if (m_p != m_end) {
            return std::nullopt;
        }
        return value;
    }

private:
    void SkipWhitespace() {
        while (m_p != m_end && IsWhitespace(*m_p)) {
            ++m_p;
        }
    }

    // Does not skip whitespace itself, so callers must do that first; a blank here would reach
    // ReadWord and fail as an empty word.
    bool ReadValue(JsonValue& out) {
        if (m_p == m_end) {
            return false;
        }
        switch (*m_p) {
        case '{':
            return ReadMap(out);
        case '[':
            return ReadList(out);
        case '"': {
            std::string text;
            if (!ReadString(text)) {
                return false;
            }
            out = std::move(text);
            return true;
        }
        default:
            return ReadWord(out);
        }
    }

    bool ReadWord(JsonValue& out) {
        const char* start = m_p;
        while (m_p != m_end && !IsWordBreak(*m_p)) {
            ++m_p;
        }
        const std::string_view word(start, static_cast<size_t>(m_p - start));
        // A structural character where a value should be ends up here. This is what refuses "[1,]"
        // and "[,1]".
        if (word.empty()) {
            return false;
        }
        if (word == "true") {
            out = true;
            return true;
        }
        if (word == "false") {
            out = false;
            return true;
        }
        if (word == "null") {
            out = nullptr;
            return true;
        }
        return ParseNumber(word, out);
    }

    // Advances the cursor only when all four digits are valid.
    bool ReadHex4(uint32_t& unit) {
        if (m_end - m_p < 4) {
            return false;
        }
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(m_p[i]);
            if (digit < 0) {
                return false;
            }
            unit = (unit << 4) | static_cast<uint32_t>(digit);
        }
        m_p += 4;
        return true;
    }

    bool ReadEscape(std::string& out) {
        if (m_p == m_end) {
            return false;
        }
        // The cursor stands just after the backslash and now moves past the letter that selects
        // the escape.
        const char c = *m_p++;
        switch (c) {
        case '"':
            out.push_back('"');
            return true;
        case '\\':
            out.push_back('\\');
            return true;
        case '/':
            out.push_back('/');
            return true;
        case 'b':
            out.push_back('\b');
            return true;
        case 'f':
            out.push_back('\f');
            return true;
        case 'n':
            out.push_back('\n');
            return true;
        case 'r':
            out.push_back('\r');
            return true;
        case 't':
            out.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        uint32_t unit = 0;
        if (!ReadHex4(unit)) {
            return false;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate joins the low one that follows it; alone it cannot be UTF-8.
            uint32_t low = 0;
            const char* mark = m_p;
            if (m_end - m_p >= 6 && m_p[0] == '\\' && m_p[1] == 'u') {
                m_p += 2;
                if (ReadHex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                    // Each half supplies ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200
                    // = 0x1F600.
                    AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    return true;
                }
            }
            m_p = mark;
            AppendUtf8(out, REPLACEMENT_CHARACTER);
            return true;
        }
        // A low surrogate seen here has no high one before it, because a matching pair is consumed
        // together above.
        AppendUtf8(out, (unit >= 0xDC00 && unit <= 0xDFFF) ? REPLACEMENT_CHARACTER : unit);
        return true;
    }

    // Appends the decoded text to `out` and moves past the closing quote. Plain ASCII is copied in
    // runs; only quotes, backslashes and bytes from 0x80 up stop the scan, so raw control
    // characters such as a line break are accepted as they are.
    bool ReadString(std::string& out) {
        ++m_p; // opening quote
        while (true) {
            const char* runStart = m_p;
            while (m_p != m_end) {
                const auto c = static_cast<unsigned char>(*m_p);
                if (c == '"' || c == '\\' || c >= 0x80) {
                    break;
                }
                ++m_p;
            }
            out.append(runStart, static_cast<size_t>(m_p - runStart));
            // The text ended before the closing quote.
            if (m_p == m_end) {
                return false;
            }
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (c == '\\') {
                ++m_p;
                if (!ReadEscape(out)) {
                    return false;
                }
                continue;
            }
            uint32_t codePoint = 0;
            const size_t length =
                ReadUtf8(reinterpret_cast<const unsigned char*>(m_p), static_cast<size_t>(m_end - m_p), codePoint);
            if (length == 0) {
                AppendUtf8(out, REPLACEMENT_CHARACTER);
                ++m_p;
            } else {
                // A valid sequence is copied byte for byte, so its code point is not needed;
                // ReadUtf8 serves only as the check here.
                out.append(m_p, length);
                m_p += length;
            }
        }
    }

    // Bounds the recursion of ReadValue through ReadList and ReadMap. The count is lowered only
    // where a container closes properly, since any failure ends the whole read.
    bool Enter() { return ++m_depth <= JsonSerializer::MAX_DEPTH; }

    bool ReadList(JsonValue& out) {
        if (!Enter()) {
            return false;
        }
        ++m_p; // [
        JsonList list;
        SkipWhitespace();
        // The empty list is handled apart so that the loop can insist on a value after the bracket
        // and after each comma.
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
        } else {
            while (true) {
                SkipWhitespace();
                JsonValue element;
                if (!ReadValue(element)) {
                    return false;
                }
                list.push_back(std::move(element));
                SkipWhitespace();
                if (m_p == m_end) {
                    return false;
                }
                if (*m_p == ',') {
                    ++m_p;
                    continue;
                }
                if (*m_p == ']') {
                    ++m_p;
                    break;
                }
                return false;
            }
        }
        --m_depth;
        // `out` is set only once the closing bracket has been read, so a failed list never leaves
        // part of itself there.
        out = std::move(list);
        return true;
    }

    bool ReadMap(JsonValue& out) {
        if (!Enter()) {
            return false;
        }
        ++m_p; // {
        JsonMap map;
        SkipWhitespace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
        } else {
            while (true) {
                SkipWhitespace();
                // Keys must be quoted. The check also runs after each comma, so {"a":1,} is
                // refused.
                if (m_p == m_end || *m_p != '"') {
                    return false;
                }
                std::string key;
                if (!ReadString(key)) {
                    return false;
                }
                SkipWhitespace();
                if (m_p == m_end || *m_p != ':') {
                    return false;
                }
                ++m_p;
                SkipWhitespace();
                JsonValue value;
                if (!ReadValue(value)) {
                    return false;
                }
                // A repeated key keeps its first place and takes the later value.
                map.Set(std::move(key), std::move(value));
                SkipWhitespace();
                if (m_p == m_end) {
                    return false;
                }
                if (*m_p == ',') {
                    ++m_p;
                    continue;
                }
                if (*m_p == '}') {
                    ++m_p;
                    break;
                }
                return false;
            }
        }
        --m_depth;
        out = std::move(map);
        return true;
    }

    const char* m_p;
    const char* m_end;
    int m_depth = 0;
};

} // namespace

bool JsonSerializer::AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        return false;
    }
    // Large enough for both forms used below: 15 digits with sign, point and exponent take 22
    // characters, and the shortest exact form of a double takes at most 24.
    char buffer[32];
    // Whole numbers below 1e15 have no exponent in the 15-digit form; print them as integers directly.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        // The integer conversion below would lose the sign of negative zero.
        if (value == 0.0 && std::signbit(value)) {
            out.append("-0");
            return true;
        }
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<int64_t>(value));
        out.append(buffer, result.ptr);
        return true;
    }
    // Ordinary rounding is accepted here: the double nearest to 0.1 + 0.2 is written as 0.3.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 15);
    // Rounded to 15 digits, a number next to the double's limit can round past it ("1.79769313486232E+308")
    // and would not read back; the shortest exact form always does.
    double readBack = 0.0;
    // Only tests that the text parses at all, not that it gives the same value back, so the longer
    // form is used just where the rounded one leaves the range of a double.
    if (std::from_chars(buffer, result.ptr, readBack).ec != std::errc()) {
        result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    }
    // to_chars writes a small "e", while the stored form uses a capital one: 1e+20 becomes 1E+20.
    for (char* p = buffer; p != result.ptr; ++p) {
        if (*p == 'e') {
            *p = 'E';
        }
    }
    out.append(buffer, result.ptr);
    return true;
}

std::optional<std::string> JsonSerializer::JsonEncode(const JsonValue& value, bool isPretty) {
    std::string out;
    out.reserve(INITIAL_CAPACITY);
    Writer writer(out, isPretty);
    // A failed write leaves partial text in `out`, which is dropped here so that callers never see
    // it.
    if (!writer.Write(value, 0)) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> JsonSerializer::JsonEncode(const JsonMap& map, bool isPretty) {
    std::string out;
    out.reserve(INITIAL_CAPACITY);
    Writer writer(out, isPretty);
    // Starts at WriteMap directly, which gives the same text as encoding a JsonValue that holds
    // this map.
    if (!writer.WriteMap(map, 0)) {
        return std::nullopt;
    }
    return out;
}

std::optional<JsonValue> JsonSerializer::JsonDecode(std::string_view text) {
    return Reader(text).ReadDocument();
}

} // namespace ZBCore::SaveData
