#include "framework/gameplay/PrefsExtension.h"

#include <charconv>

#include "engine/prefs/Prefs.h"

namespace ZBGameplay {

std::optional<int64_t> PrefsExtension::ParseLong(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

int64_t PrefsExtension::GetLong(std::string_view key, int64_t defaultValue) {
    const std::string text = engine::Prefs::GetString(key, "");
    if (text.empty()) {
        return defaultValue;
    }
    return ParseLong(text).value_or(0);
}

void PrefsExtension::SetLong(std::string_view key, int64_t value) {
    engine::Prefs::SetString(key, std::to_string(value));
}

bool PrefsExtension::GetBool(std::string_view key, bool defaultValue) {
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefsExtension::SetBool(std::string_view key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
}

} // namespace ZBGameplay
