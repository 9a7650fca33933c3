#pragma once
// How the game writes money for the player: one place, so that every card, line and counter agrees.
// A change carries its sign in front of the dollar ("+$25", "−$10" with the minus sign U+2212, "$0");
// a balance only shows a sign when it is below zero ("$125", "−$5"). Thousands are grouped ("+$1,250").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct MoneyText {
    static constexpr const char* MINUS = "\xE2\x88\x92"; // U+2212, wider than a hyphen and level with "+"

    // A change of money: "+$25", "−$10", "$0".
    static std::string Change(int64_t amount);
    // A balance: "$125", "−$5".
    static std::string Balance(int64_t amount);
    // The amount of a summary line's money piece as the session writes it ("$25", "$-10"); none when
    // the piece is not "$" followed by a whole number.
    static std::optional<int64_t> ParseDetailAmount(std::string_view piece);
};
