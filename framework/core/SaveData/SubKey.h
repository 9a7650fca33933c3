#pragma once
// The optional suffix of a saved value's key: the value lives under the item key followed directly by
// the sub key ("upgrade_purchased" + "Speed"). A type of its own, constructed only explicitly
// (`SubKey{"Speed"}`), so that a sub key and a text value or default can never be swapped silently.

#include <string_view>

namespace ZBCore::SaveData {

struct SubKey {
    constexpr SubKey() = default;
    constexpr explicit SubKey(std::string_view value) : text(value) {}

    constexpr bool empty() const { return text.empty(); }

    // Borrowed: the caller's text must outlive the call that takes the sub key.
    std::string_view text;
};

} // namespace ZBCore::SaveData
