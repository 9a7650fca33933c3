#pragma once
// Number-to-text formats the game shows and saves, independent of the machine's locale: "," groups
// thousands, "." marks decimals, no other separators. Every format that takes a double and drops
// digits rounds the exact binary value half to even. Results never carry a minus sign when every shown
// digit is zero ("-0.4" with no decimals reads "0").

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TextFormat {
    // General format with 15 significant digits, as the JSON writer and plain number texts use it:
    // 5 → "5", 0.5 → "0.5", 0.1f widened → "0.100000001490116", 1e20 → "1E+20", 1e-5 → "1E-05".
    // Exponent form when the decimal exponent is 15 or more or below -4. NaN → "NaN",
    // ±infinity → "Infinity" / "-Infinity", negative zero → "0".
    static std::string FormatGeneral(double value);

    // Default text of a 32-bit float: the shortest digits that read back to the same float
    // (2.5 → "2.5", 0.1f → "0.1", 1e-5f → "1E-05"); exponent form past 9 integer digits or below -4.
    static std::string FormatFloat(float value);

    // "#,##0" and "{0:n0}": digits grouped by thousands, no decimals (1234567 → "1,234,567").
    static std::string FormatThousands(int64_t value);
    // Any other integer type goes through the 64-bit form (keeps int arguments unambiguous).
    template <std::integral T>
    static std::string FormatThousands(T value) {
        return FormatThousands(static_cast<int64_t>(value));
    }
    // Rounds half to even first: 2.5 → "2", 3.5 → "4", 1234.5 → "1,234".
    static std::string FormatThousands(double value);

    // "{0:0.}": no decimals, no separators, half to even (2.5 → "2", -0.4 → "0").
    static std::string FormatFixed0(double value);

    // "{0:0.0}" and friends: exactly `decimals` digits after the point (0..17), no separators,
    // half to even on the exact binary value. A negative count is treated as 0 and logged.
    static std::string FormatFixed(double value, int decimals);

    // "00"-style zero padding: at least `width` digits, the sign in front (-5 with width 2 → "-05").
    static std::string FormatPadded(int64_t value, int width);

    // Strict decimal parse: optional '+' or '-', then one or more ASCII digits, nothing else (no
    // spaces). Returns false on anything else or on overflow; `out` is then 0, so callers that read a
    // saved long value get 0 for a non-number.
    static bool ParseInt64(std::string_view text, int64_t& out);
    // ParseInt64 with blanks (space, tab, line breaks, vertical tab, form feed) allowed around the
    // number: how stored long values are read back. nullopt for anything else.
    static std::optional<int64_t> ParseInt64Trimmed(std::string_view text);

    // The value of one hexadecimal digit ('0'-'9', 'a'-'f', 'A'-'F'); -1 for any other character.
    static constexpr int HexDigitValue(char c) {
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
};

}  // namespace engine
