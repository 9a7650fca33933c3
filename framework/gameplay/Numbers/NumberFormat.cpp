/*
 * Writes a number as text by a pattern, alone or inside a longer text with "{0}" items. A number's
 * pattern goes through TryNumber: an empty one gives the plain form, a letter with up to two
 * digits goes to Standard, the rest to Custom, and both take their digits from Split. Substitute
 * walks the longer text and asks a callback for each item. A failure travels back as false with a
 * problem text; the public methods then log it once per text and return the plain value.
 */
#include "framework/gameplay/Numbers/NumberFormat.h"

#include <cctype>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/text/TextFormat.h"

namespace ZBGameplay {
namespace {

// A function-local static is built on first use, so formatting also works during the start-up of
// other static objects.
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> s_reported;
    return s_reported;
}

void ReportOnce(std::string_view text, std::string_view problem) {
    // The key is the text alone, so a text is logged once even if it later fails for another
    // reason. insert reports in .second whether the text was new.
    if (Reported().insert(std::string(text)).second) {
        engine::Log::Error(fmt::format("Malformed format text '{}': {}", text, problem));
    }
}

double AsDouble(const NumberFormat::Value& v) {
    return v.isInteger ? static_cast<double>(v.integer) : static_cast<double>(v.real);
}

std::string Digits(uint64_t magnitude) {
    return fmt::format("{}", magnitude);
}

uint64_t Magnitude(int64_t v) {
    // Subtracting as unsigned is defined for the lowest int64_t too, giving 2^63, where negating
    // the signed value would overflow.
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

std::string Group(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains: in "1234567" before index 1
        // (6 left) and index 4 (3 left), giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return out;
}

// True for an empty string as well, which Sign relies on when there are no fraction digits.
bool AllZero(const std::string& digits) {
    for (char c : digits) {
        if (c != '0') {
            return false;
        }
    }
    return true;
}

// Integer digits, fraction digits and the sign of `value` with `decimals` fraction digits (ties to even).
struct Parts {
    // Kept apart from the digits so that grouping and padding see digits only and the sign can be
    // dropped after rounding.
    bool negative = false;
    std::string integer;
    std::string fraction;
};

Parts Split(const NumberFormat::Value& value, int decimals, double scale) {
    Parts p;
    if (value.isInteger && scale == 1.0) {
        // Exact for every 64-bit value (a double would lose digits past 2^53).
        p.negative = value.integer < 0;
        p.integer = Digits(Magnitude(value.integer));
        p.fraction.assign(static_cast<size_t>(decimals), '0');
        return p;
    }
    // Fractions and scaled values go through double, so a whole number written as a percentage has
    // double precision only.
    const double v = AsDouble(value) * scale;
    if (!std::isfinite(v)) {
        p.integer = engine::TextFormat::FormatGeneral(v);
        return p;
    }
    p.negative = v < 0.0;
    const std::string text = engine::TextFormat::FormatFixed(std::fabs(v), decimals);
    // Without fraction digits there may be no point; find then gives npos and substr takes the
    // whole text.
    const size_t point = text.find('.');
    p.integer = text.substr(0, point);
    if (point != std::string::npos) {
        p.fraction = text.substr(point + 1);
    }
    return p;
}

std::string Sign(const Parts& p) {
    // Judged on the rounded digits: -0.4 with no decimals is written "0", not "-0".
    return p.negative && !(AllZero(p.integer) && AllZero(p.fraction)) ? "-" : "";
}

// Standard formats: one letter and an optional precision ("N0", "F1", "D3", "P").
bool IsStandard(std::string_view pattern) {
    // The limit of three characters leaves at most two digits, so the precision stays within 0..99
    // and std::stoi in Standard cannot overflow.
    if (pattern.empty() || !std::isalpha(static_cast<unsigned char>(pattern[0])) || pattern.size() > 3) {
        return false;
    }
    for (size_t i = 1; i < pattern.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(pattern[i]))) {
            return false;
        }
    }
    return true;
}

bool Standard(const NumberFormat::Value& value, std::string_view pattern, std::string& out, std::string& problem) {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
    // Tells "N" from "N0": the first falls back to two decimals, the second asks for none.
    const bool hasPrecision = pattern.size() > 1;
    const int precision = hasPrecision ? std::stoi(std::string(pattern.substr(1))) : 0;
    switch (kind) {
    case 'N':
    case 'F': {
        const Parts p = Split(value, hasPrecision ? precision : 2, 1.0);
        out = Sign(p) + (kind == 'N' ? Group(p.integer) : p.integer) + (p.fraction.empty() ? "" : "." + p.fraction);
        return true;
    }
    case 'P': {
        // The scale of 100 is applied before rounding: 0.256 with "P" gives "25.60 %".
        const Parts p = Split(value, hasPrecision ? precision : 2, 100.0);
        out = Sign(p) + Group(p.integer) + (p.fraction.empty() ? "" : "." + p.fraction) + " %";
        return true;
    }
    case 'D': {
        if (!value.isInteger) {
            problem = "\"D\" takes whole numbers only";
            return false;
        }
        std::string digits = Digits(Magnitude(value.integer));
        // The precision is a minimum count of digits and the sign is not counted: -7 with "D3"
        // gives "-007".
        if (static_cast<int>(digits.size()) < precision) {
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        }
        out = (value.integer < 0 ? "-" : "") + digits;
        return true;
    }
    case 'G':
        out = NumberFormat::Plain(value);
        return true;
    default:
        problem = fmt::format("unknown standard format \"{}\"", pattern);
        return false;
    }
}

// Custom formats: literal text around one run of digit placeholders ('0', '#', ',', '.'), optionally
// '%' (times 100). Commas inside the integer placeholders group by thousands; commas right before the
// point (or the end) divide by 1000 each.
bool Custom(const NumberFormat::Value& value, std::string_view pattern, std::string& out, std::string& problem) {
    std::string prefix;
    std::string suffix;
    std::string integerPart;
    std::string fractionPart;
    bool inPlaceholders = false;
    bool placeholdersDone = false;
    bool seenPoint = false;
    double scale = 1.0;
    // Sorts the pattern into four pieces in one pass: literal text before the digits, integer
    // placeholders, fraction placeholders and literal text after. The value is not looked at until
    // all of it has been read.
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool placeholder = c == '0' || c == '#' || c == ',' || c == '.';
        if (placeholder) {
            if (placeholdersDone) {
                problem = "text between digit placeholders is not supported";
                return false;
            }
            inPlaceholders = true;
            if (c == '.') {
                // Only the first point separates the parts. A later one lands in fractionPart,
                // where the counts below pass over it.
                if (!seenPoint) {
                    seenPoint = true;
                    continue;
                }
            }
            (seenPoint ? fractionPart : integerPart).push_back(c);
            continue;
        }
        // The first other character closes the run of placeholders; a placeholder after that is
        // refused above.
        if (inPlaceholders) {
            placeholdersDone = true;
        }
        std::string& literal = inPlaceholders ? suffix : prefix;
        if (c == ';') {
            problem = "sections (';') are not supported";
            return false;
        }
        if (c == 'E' || c == 'e') {
            // Only an E followed by '+', '-' or '0' reads as an exponent, so plain words such as
            // "each" stay literal text.
            if (i + 1 < pattern.size() && (pattern[i + 1] == '+' || pattern[i + 1] == '-' || pattern[i + 1] == '0')) {
                problem = "scientific notation is not supported";
                return false;
            }
        }
        if (c == '\'' || c == '"') {
            const size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) {
                problem = "unclosed quote";
                return false;
            }
            literal.append(pattern.substr(i + 1, end - i - 1));
            // Jumps to the closing quote, so that quoted digits, points and percent signs are
            // copied as they are and have no effect on the number.
            i = end;
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= pattern.size()) {
                problem = "a backslash at the end";
                return false;
            }
            // Taking the next character here skips the placeholder test: "\#0" writes 5 as "#5".
            literal.push_back(pattern[++i]);
            continue;
        }
        if (c == '%') {
            // Scales the value and is still written out below: 0.25 with "0%" gives "25%".
            scale *= 100.0;
        }
        literal.push_back(c);
    }
    if (!inPlaceholders) {
        out = prefix; // a text without digits writes just the text
        return true;
    }
    // Trailing commas must go before the grouping test, or they would count as separators. "0,,.0"
    // drops two and divides by a million, so 2500000 gives "2.5".
    while (!integerPart.empty() && integerPart.back() == ',') {
        integerPart.pop_back();
        scale /= 1000.0;
    }
    const bool grouping = integerPart.find(',') != std::string::npos;
    // Each '0' demands a digit, while '#' only allows one; in the integer part '#' therefore adds
    // nothing to the count.
    int minInteger = 0;
    for (char c : integerPart) {
        minInteger += c == '0' ? 1 : 0;
    }
    int minFraction = 0;
    int maxFraction = 0;
    for (char c : fractionPart) {
        minFraction += c == '0' ? 1 : 0;
        maxFraction += (c == '0' || c == '#') ? 1 : 0;
    }
    Parts p = Split(value, maxFraction, scale);
    // Split rounds to the most digits allowed; zeros beyond the demanded ones are then cut. With
    // "0.0#", 1.5 becomes "1.50" and then "1.5", while 2 keeps "2.0".
    while (static_cast<int>(p.fraction.size()) > minFraction && !p.fraction.empty() && p.fraction.back() == '0') {
        p.fraction.pop_back();
    }
    const std::string sign = Sign(p);
    std::string integer = p.integer;
    while (integer.size() > 1 && integer[0] == '0') {
        integer.erase(0, 1);
    }
    // Without a '0' placeholder a lone zero is not written: 0.5 with "#.##" gives ".5".
    if (integer == "0" && minInteger == 0) {
        integer.clear();
    }
    if (static_cast<int>(integer.size()) < minInteger) {
        integer.insert(0, static_cast<size_t>(minInteger) - integer.size(), '0');
    }
    // Grouping comes after padding so that the added zeros are grouped too: 12 with "0,000"
    // becomes "0012" and then "0,012".
    if (grouping) {
        integer = Group(integer);
    }
    // The sign goes before the literal prefix: -5 with "$0.00" gives "-$5.00".
    out = sign + prefix + integer + (p.fraction.empty() ? "" : "." + p.fraction) + suffix;
    return true;
}

bool TryNumber(const NumberFormat::Value& value, std::string_view pattern, std::string& out, std::string& problem) {
    if (pattern.empty()) {
        out = NumberFormat::Plain(value);
        return true;
    }
    // The standard test has to come first: read as a custom pattern, "N0" would be the letter N
    // followed by one digit.
    return IsStandard(pattern) ? Standard(value, pattern, out, problem) : Custom(value, pattern, out, problem);
}

} // namespace

std::string NumberFormat::Plain(Value value) {
    return value.isInteger ? fmt::format("{}", value.integer) : engine::TextFormat::FormatFloat(value.real);
}

std::string NumberFormat::Number(Value value, std::string_view pattern) {
    std::string out;
    std::string problem;
    if (TryNumber(value, pattern, out, problem)) {
        return out;
    }
    // Whatever was written to out before the failure is dropped.
    ReportOnce(pattern, problem);
    return Plain(value);
}

namespace {

// Writes `format` with each "{0...}" item replaced by what `argument` makes of its pattern; false with
// `problem` when the format or a pattern cannot be read.
template <class Argument>
bool Substitute(std::string_view format, const Argument& argument, std::string& out, std::string& problem) {
    // Doubled braces stand for single ones and are consumed in pairs. "{{{0:N0}}}" with 1234 gives
    // "{", then the item "1,234", then "}".
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            problem = "a '}' without its '{'";
            return false;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // The item ends at the first '}', even inside quotes, so a pattern cannot contain that
        // character.
        const size_t end = format.find('}', i + 1);
        if (end == std::string_view::npos) {
            problem = "a '{' without its '}'";
            return false;
        }
        const std::string_view item = format.substr(i + 1, end - i - 1);
        const size_t colon = item.find(':');
        const std::string_view index = item.substr(0, colon);
        // The index is compared as exact text, so a width as in "{0,5}" or a space before the 0 is
        // refused.
        if (index != "0") {
            problem = fmt::format("argument \"{}\" (only {{0}} is given)", index);
            return false;
        }
        std::string text;
        // Without a colon the callback gets an empty pattern, which means the plain form for a
        // number.
        if (!argument(colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1), text, problem)) {
            return false;
        }
        out += text;
        i = end;
    }
    return true;
}

} // namespace

std::string NumberFormat::Composite(std::string_view format, Value value) {
    std::string out;
    std::string problem;
    const auto argument = [&value](std::string_view pattern, std::string& text, std::string& why) {
        return TryNumber(value, pattern, text, why);
    };
    if (!Substitute(format, argument, out, problem)) {
        ReportOnce(format, problem);
        // The fallback is the number alone, without the text around the item.
        return Plain(value);
    }
    return out;
}

std::string NumberFormat::Composite(std::string_view format, std::string_view argumentText) {
    std::string out;
    std::string problem;
    // The text is already formatted, so the item's pattern is ignored and cannot fail; only broken
    // braces or a wrong index lead to the fallback.
    const auto argument = [argumentText](std::string_view, std::string& text, std::string&) {
        text = std::string(argumentText);
        return true;
    };
    if (!Substitute(format, argument, out, problem)) {
        ReportOnce(format, problem);
        return std::string(argumentText);
    }
    return out;
}

void NumberFormat::ResetReported() {
    // After this a bad text that was already logged is logged once more.
    Reported().clear();
}

} // namespace ZBGameplay
