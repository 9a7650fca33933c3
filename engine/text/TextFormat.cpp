/*
 * Turns numbers into text and decimal text back into integers. The general and float formats first
 * print scientific notation, ParseScientific splits that into digits and a point position, and
 * LayoutGeneral picks plain or exponent form, so the two differ only in the digits they ask for
 * and where they switch. Fixed and grouped doubles share PrintFixed, which rounds before any
 * separator goes in. Integers are printed as an unsigned magnitude with the sign added separately.
 * Nothing is kept between calls.
 */
#include "engine/text/TextFormat.h"

#include "engine/log/Check.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Digits and decimal exponent of a finite, non-zero number as printed in scientific form
// ("d.ddde±X"), trailing zeros of the digits dropped.
struct Decimal {
    bool negative = false;
    std::string digits;
    int scale = 0;  // position of the decimal point relative to the first digit (1.5 → 1, 0.05 → -1)
};

// Takes the scientific output of snprintf or to_chars. "-1.50e+03" gives negative, digits "15" and
// scale 4, that is 0.15 times 10^4.
Decimal ParseScientific(const char* text) {
    Decimal d;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != 'e' && *p != 'E' && *p != '\0'; ++p) {
        if (*p != '.') {
            d.digits.push_back(*p);
        }
    }
    int exponent = 0;
    if (*p != '\0') {
        exponent = std::atoi(p + 1);
    }
    // One digit is kept even if it is 0, because LayoutGeneral reads digits[0].
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    d.scale = exponent + 1;
    return d;
}

// The "G" layout: plain digits while the point falls within maxDigits of the first digit and the
// number is not below 1e-4, else d.dddE±XX with at least two exponent digits.
std::string LayoutGeneral(const Decimal& d, int maxDigits) {
    std::string out;
    if (d.negative) {
        out.push_back('-');
    }
    const int count = static_cast<int>(d.digits.size());
    // Scale is the exponent plus one: 1e-4 has scale -3 and still reads "0.0001", while 1e-5 has
    // scale -4 and reads "1E-05".
    if (d.scale > maxDigits || d.scale < -3) {
        out.push_back(d.digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(d.digits, 1, std::string::npos);
        }
        const int exponent = d.scale - 1;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out.append(buffer);
        return out;
    }
    // The point lies at or before the first digit: 0.05 has scale -1, so one zero goes between
    // "0." and "5".
    if (d.scale <= 0) {
        out.append("0.");
        out.append(static_cast<size_t>(-d.scale), '0');
        out.append(d.digits);
        return out;
    }
    // A whole number gets back the zeros that parsing dropped: 1500 has digits "15" and scale 4,
    // so two zeros follow.
    if (count <= d.scale) {
        out.append(d.digits);
        out.append(static_cast<size_t>(d.scale - count), '0');
        return out;
    }
    out.append(d.digits, 0, static_cast<size_t>(d.scale));
    out.push_back('.');
    out.append(d.digits, static_cast<size_t>(d.scale), std::string::npos);
    return out;
}

// Call only for NaN or an infinity; a finite value would come out as "Infinity" or "-Infinity".
const char* NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// "-0", "-0.00" read "0", "0.00": a minus sign is shown only when a shown digit is not zero.
void DropSignOfZero(std::string& text) {
    if (text.empty() || text[0] != '-') {
        return;
    }
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '0' && text[i] != '.') {
            return;
        }
    }
    text.erase(0, 1);
}

std::string PrintFixed(double value, int decimals) {
    // glibc prints the exact binary value and breaks exact ties to even, which is the rounding we want.
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    // The first snprintf only measures. The second also writes a terminator, which lands on the
    // string's own closing null, hence size() + 1.
    std::string text(static_cast<size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    DropSignOfZero(text);
    return text;
}

std::string GroupThousands(std::string_view digits, bool negative) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) {
        out.push_back('-');
    }
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        // A comma goes in when the digits still to come form whole groups: with 7 digits that is
        // before index 1 (6 left) and index 4 (3 left).
        if (i > 0 && (count - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return out;
}

uint64_t Magnitude(int64_t value) {
    // Negating in unsigned arithmetic keeps INT64_MIN well defined.
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

}  // namespace

std::string TextFormat::FormatGeneral(double value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    // Zero must leave here: LayoutGeneral would keep the sign of negative zero and return "-0".
    if (value == 0.0) {
        return "0";
    }
    char buffer[64];
    // One digit before the point and 14 after it make the 15 that LayoutGeneral gets as its limit.
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return LayoutGeneral(ParseScientific(buffer), 15);
}

std::string TextFormat::FormatFloat(float value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    if (value == 0.0f) {
        return "0";
    }
    // The last byte is withheld from to_chars, which writes no terminator, so that one can be
    // added for atoi in ParseScientific.
    char buffer[64];
    // Without a precision to_chars gives the shortest digits that read back to the same float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific);
    *result.ptr = '\0';
    return LayoutGeneral(ParseScientific(buffer), 9);
}

std::string TextFormat::FormatThousands(int64_t value) {
    // A magnitude is at most 2^63, which has 19 digits, so to_chars cannot run out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Magnitude(value));
    return GroupThousands(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)), value < 0);
}

std::string TextFormat::FormatThousands(double value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    std::string plain = PrintFixed(value, 0);
    // The sign comes from the rounded text, not from value: -0.4 is already "0" here and must not
    // get a minus.
    const bool negative = plain[0] == '-';
    return GroupThousands(std::string_view(plain).substr(negative ? 1 : 0), negative);
}

std::string TextFormat::FormatFixed0(double value) {
    return FormatFixed(value, 0);
}

std::string TextFormat::FormatFixed(double value, int decimals) {
    // The fallback calls this method again with 0 decimals, which passes the check, so it recurses
    // only once.
    ENGINE_FAIL_COND_V(decimals < 0, FormatFixed(value, 0));
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    return PrintFixed(value, decimals > 17 ? 17 : decimals);
}

std::string TextFormat::FormatPadded(int64_t value, int width) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Magnitude(value));
    const int length = static_cast<int>(result.ptr - buffer);
    std::string out;
    if (value < 0) {
        out.push_back('-');
    }
    // Width counts digits without the sign, and a longer number is not cut: 123 with width 2 stays
    // "123".
    if (width > length) {
        out.append(static_cast<size_t>(width - length), '0');
    }
    out.append(buffer, static_cast<size_t>(length));
    return out;
}

bool TextFormat::ParseInt64(std::string_view text, int64_t& out) {
    out = 0;
    size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) {
        return false;
    }
    // The negative side reaches one further, 2^63 against 2^63 - 1.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so magnitude cannot wrap. For a positive number at
        // 922337203685477580, a next digit 7 fits exactly and 8 is refused.
        if (magnitude > (limit - digit) / 10) {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    // For INT64_MIN the magnitude is 2^63, which unsigned negation leaves unchanged and the cast
    // turns into the minimum.
    out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

// Blanks inside the number, as in "- 5", still fail in ParseInt64. Blank-only text trims to empty
// and gives nullopt, not 0.
std::optional<int64_t> TextFormat::ParseInt64Trimmed(std::string_view text) {
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    int64_t value = 0;
    if (!ParseInt64(text, value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
