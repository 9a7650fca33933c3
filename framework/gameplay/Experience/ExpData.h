#pragma once
// The authored level table of an experience bar: entry i says how much experience leaves level i and
// what reaching level i rewards.

#include <cstdint>
#include <vector>

#include "engine/content/Record.h"

namespace ZBGameplay {

class ExpData : public engine::Record {
public:
    struct LevelData {
        static void Reflect(auto& t) {
            t.Field("nextLevelXP", &LevelData::nextLevelXP).Field("reward", &LevelData::reward);
        }
        int32_t nextLevelXP = 0;
        int32_t reward = 0;
    };

    static void Reflect(auto& t) { t.Field("levelData", &ExpData::levelData); }

    std::vector<LevelData> levelData;
};

} // namespace ZBGameplay
