#pragma once
// Scene lists of several scenes per entry. As an override list levels[i] holds the scenes of stage
// i; as a difficulty list levels[d] holds the scenes of difficulty d.

#include <vector>

#include "engine/content/Record.h"
#include "framework/gameplay/SceneHandler/SceneData.h"
#include "framework/gameplay/SceneHandler/StageDifficultyData.h"

namespace ZBGameplay {

class MultiSceneListData : public engine::Record {
public:
    static void Reflect(auto& t) {
        t.Field("isDifficultyScaleData", &MultiSceneListData::isDifficultyScaleData)
            .Field("stageDifficultyData", &MultiSceneListData::stageDifficultyData)
            .Field("levels", &MultiSceneListData::levels);
    }

    bool isDifficultyScaleData = false;
    const StageDifficultyData* stageDifficultyData = nullptr;
    std::vector<SceneData> levels;
};

} // namespace ZBGameplay
