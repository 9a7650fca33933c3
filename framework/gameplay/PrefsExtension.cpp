/*
 * Maps 64-bit integers and booleans onto the string and integer entries of engine::Prefs, so a key
 * has to be read with the getter that matches its setter.
 */
#include "framework/gameplay/PrefsExtension.h"

#include "engine/prefs/Prefs.h"
#include "engine/text/TextFormat.h"

namespace ZBGameplay {

int64_t PrefsExtension::GetLong(std::string_view key, int64_t defaultValue) {
    const std::string text = engine::Prefs::GetString(key, "");
    if (text.empty()) {
        return defaultValue;
    }
    return engine::TextFormat::ParseInt64Trimmed(text).value_or(0);
}

void PrefsExtension::SetLong(std::string_view key, int64_t value) {
    engine::Prefs::SetString(key, std::to_string(value));
}

bool PrefsExtension::GetBool(std::string_view key, bool defaultValue) {
    // The default is encoded the way SetBool encodes its value, so one comparison with 1 serves
    // both.
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefsExtension::SetBool(std::string_view key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
}

} // namespace ZBGameplay
