#pragma once
// Authored number formats of the progression widgets and labels, in the invariant culture: composite
// texts with one argument ("${0}", "Level {0}", "{0:n0} coins") and numeric formats ("#,##0", "0.0",
// "N0", "F1", "D3"). Rounding that drops digits breaks ties to even, like every other number text.
//
// Authored texts are content: one that cannot be read (an unbalanced brace, an argument other than
// {0}, an unknown standard format) never throws. The value is then shown in its plain text form and the
// error is logged once per text for the whole run, so a label refreshed every frame does not flood the log.

#include <cstdint>
#include <string>
#include <string_view>

namespace ZBGameplay {

class NumberFormat {
public:
    // A value to write: a whole number, or a 32-bit float (shown in its shortest round-trip form when no
    // numeric format is given).
    struct Value {
        static Value Integer(int64_t v) { return Value{true, v, 0.0f}; }
        static Value Float(float v) { return Value{false, 0, v}; }
        bool isInteger = true;
        int64_t integer = 0;
        float real = 0.0f;
    };

    // `format` with every "{0}" or "{0:pattern}" replaced by `value` ("{{" and "}}" write braces).
    static std::string Composite(std::string_view format, Value value);
    // `format` with "{0}" replaced by a text already written (a format pattern after the index is ignored,
    // as a text takes none); a malformed format shows `argument` alone.
    static std::string Composite(std::string_view format, std::string_view argument);
    // `value` written with the numeric format `pattern`; an empty pattern gives the plain text form.
    static std::string Number(Value value, std::string_view pattern);
    // The plain text form: decimal digits, or the shortest text that reads back to the same float.
    static std::string Plain(Value value);

    // Forgets which malformed texts were reported (tests).
    static void ResetReported();
};

} // namespace ZBGameplay
