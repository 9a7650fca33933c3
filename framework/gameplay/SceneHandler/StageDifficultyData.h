#pragma once
// Per-stage difficulty sequences for generated stages; `difficultyList` only names the indices for
// authors.

#include <string>
#include <vector>

#include "engine/content/Record.h"
#include "framework/gameplay/SceneHandler/LevelDifficulty.h"

namespace ZBGameplay {

class StageDifficultyData : public engine::Record {
public:
    static void Reflect(auto& t) {
        t.Field("difficultyList", &StageDifficultyData::difficultyList).Field("levels", &StageDifficultyData::levels);
    }

    std::vector<std::string> difficultyList = {"Easy", "Easy medium", "Medium", "Medium Hard", "Hard"};
    std::vector<LevelDifficulty> levels; // levels[stage] (the last one serves every later stage)
};

} // namespace ZBGameplay
