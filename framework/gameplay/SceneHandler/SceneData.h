#pragma once
// The scenes of one entry of a MultiSceneListData: one stage (override list) or one difficulty.

#include <vector>

#include "framework/gameplay/SceneHandler/SceneReference.h"

namespace ZBGameplay {

struct SceneData {
    static void Reflect(auto& t) { t.Field("scenes", &SceneData::scenes); }

    std::vector<SceneReference> scenes;
};

} // namespace ZBGameplay
