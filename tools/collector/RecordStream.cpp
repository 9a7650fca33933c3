/*
 * A small scanner tracks only bracket depth and string state to find where each record ends, and
 * the JSON parser then judges the slice. One index runs through the whole text, and the first
 * failure returns at once with the earlier records still in the result.
 */
#include "tools/collector/RecordStream.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace collector {
SplitResult SplitRecords(std::string_view text) {
    SplitResult result;
    size_t i = 0;
    const auto skipBlanks = [&] {
        // std::isspace is undefined for negative values, which bytes of UTF-8 text can be where
        // char is signed.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
    };
    skipBlanks();
    while (i < text.size()) {
        if (text[i] != '{') {
            result.error = "expected '{' at byte " + std::to_string(i);
            return result;
        }
        const size_t start = i;
        int depth = 0;
        bool inString = false;
        bool escaped = false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                // An escape covers one character, so in "a\\" the second backslash clears the flag
                // and the next quote ends the string.
                if (escaped) {
                    escaped = false;
                } else if (c == '\\') {
                    escaped = true;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                // For {"a":[1]} the depth runs 1, 2, 1, 0. Bracket kinds are not matched here; the
                // parser rejects a mix such as {].
                if (--depth == 0) {
                    ++i;
                    break;
                }
            }
        }
        if (depth != 0) {
            result.error = "a record starting at byte " + std::to_string(start) + " does not end";
            return result;
        }
        std::string record(text.substr(start, i - start));
        // The false turns exceptions off: bad input comes back as a discarded value.
        const nlohmann::json json = nlohmann::json::parse(record, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            result.error = "the record at byte " + std::to_string(start) + " is not well-formed JSON";
            return result;
        }
        result.records.push_back(std::move(record));
        skipBlanks();
    }
    return result;
}

} // namespace collector
