#pragma once
// The save store's own JSON text form. Compact mode (the store's) separates members and elements with
// ", " and writes maps in insertion order; pretty mode sorts members and indents 3 blanks per level.
// Numbers are written as doubles with 15 significant digits ("5", "0.5", "1E+20"); non-ASCII text
// is written as \u escapes of UTF-16 code units. Reading gives maps, lists, text, bool, null, and
// numbers whose kind follows the digit count: a run with "." (or an exponent) is a 32-bit float, up to
// 9 characters a 32-bit integer, 10-11 characters a 64-bit integer narrowed to 32 bits when it fits,
// longer a 64-bit integer. Malformed text gives no value; nothing here throws.

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/SaveData/JsonValue.h"

namespace ZBCore::SaveData {

class JsonSerializer {
public:
    // Deeper lists and maps are refused both ways, so hostile text cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 512;
    // The encoder's buffer starts at this capacity.
    static constexpr size_t INITIAL_CAPACITY = 2000;

    // None when the value holds a number that is not finite or nests deeper than MAX_DEPTH.
    static std::optional<std::string> JsonEncode(const JsonValue& value, bool isPretty = false);
    // The same for a map held elsewhere, without boxing (and so copying) it first.
    static std::optional<std::string> JsonEncode(const JsonMap& map, bool isPretty = false);
    // None on any syntax error, a bad number, trailing text or nesting deeper than MAX_DEPTH.
    // Invalid UTF-8 bytes and lone surrogate escapes become U+FFFD.
    static std::optional<JsonValue> JsonDecode(std::string_view text);

    // Appends `value` in the general 15-significant-digit form. False (nothing appended) for NaN and
    // infinities, which have no JSON form.
    static bool AppendNumber(std::string& out, double value);
};

} // namespace ZBCore::SaveData
