#include "tools/collector/RecordStream.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace collector {
namespace {

int HexDigit(char c) {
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

} // namespace

std::optional<std::string> FormDecode(std::string_view body) {
    std::string out;
    out.reserve(body.size());
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            const int high = i + 2 < body.size() ? HexDigit(body[i + 1]) : -1;
            const int low = i + 2 < body.size() ? HexDigit(body[i + 2]) : -1;
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

SplitResult SplitRecords(std::string_view text) {
    SplitResult result;
    size_t i = 0;
    const auto skipBlanks = [&] {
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
