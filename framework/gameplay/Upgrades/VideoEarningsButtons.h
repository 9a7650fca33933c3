#pragma once
// The choices an earnings pop-up can offer. Only COLLECT is offered in this game; DOUBLE and TRIPLE
// exist for the analytics tables.

#include <cstdint>

namespace ZBGameplay {

struct VideoEarningsButtons {
    enum class ButtonTypePressed : int32_t { COLLECT = 1, DOUBLE = 2, TRIPLE = 3 };
};

} // namespace ZBGameplay
