#pragma once
// Stored-preference helpers for values the store has no kind for: 64-bit integers kept as decimal
// text, booleans kept as the integer 1 or 0. These write straight to the stored preferences, which
// reach disk at the next flush (the save store flushes on save, pause and quit).

#include <cstdint>
#include <string>
#include <string_view>

namespace ZBGameplay {

struct PrefsExtension {
    // Missing or empty text gives `defaultValue`; text that is not a 64-bit decimal gives 0.
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static void SetLong(std::string_view key, int64_t value);
    // True only when the stored integer is 1.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
};

} // namespace ZBGameplay
