#pragma once
// What the player did with a system, as a player-interaction record names it ("TOGGLED", "COLLECT"...).

#include <cstdint>
#include <string_view>

namespace ZBAnalytics::Analytics {

enum class InteractionAction : int32_t {
    TOGGLED = 0,
    COLLECT = 1,
    DOUBLE = 2,
    TRIPLE = 3,
    ACCEPT = 4,
    DECLINE = 5,
    CORRECT = 6,
    WRONG = 7,
    NONE = 8,
};

// The value's name ("TOGGLED"); "" outside the enumeration.
constexpr std::string_view InteractionActionName(InteractionAction action) {
    constexpr std::string_view NAMES[] = {"TOGGLED", "COLLECT", "DOUBLE", "TRIPLE", "ACCEPT",
                                          "DECLINE", "CORRECT", "WRONG",  "NONE"};
    const auto index = static_cast<int32_t>(action);
    return index >= 0 && index < 9 ? NAMES[index] : std::string_view{};
}

} // namespace ZBAnalytics::Analytics
