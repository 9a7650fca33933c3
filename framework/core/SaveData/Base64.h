#pragma once
// Base64 with the standard alphabet and "=" padding, as the save store writes its bucket payloads.

#include <optional>
#include <string>
#include <string_view>

namespace ZBCore::SaveData {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Blanks and line breaks are skipped. None for any other character outside the alphabet, a length
    // that is not a multiple of four, or padding anywhere but at the end.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace ZBCore::SaveData
