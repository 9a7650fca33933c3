#pragma once
// The difficulty index of each content scene of one stage (indices into the difficulty list).

#include <cstdint>
#include <vector>

namespace ZBGameplay {

struct LevelDifficulty {
    static void Reflect(auto& t) { t.Field("difficulties", &LevelDifficulty::difficulties); }

    std::vector<int32_t> difficulties;
};

} // namespace ZBGameplay
