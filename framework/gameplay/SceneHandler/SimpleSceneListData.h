#pragma once
// One scene per stage; past the end of the list the last `loopedLevelbuffer` entries repeat.

#include <vector>

#include "engine/content/Record.h"
#include "framework/gameplay/SceneHandler/SceneReference.h"

namespace ZBGameplay {

class SimpleSceneListData : public engine::Record {
public:
    static void Reflect(auto& t) { t.Field("levels", &SimpleSceneListData::levels); }

    // The scene of a stage by the looped index (SceneHandler::LoopedIndex); an empty reference
    // when the list is empty.
    SceneReference GetScene(int stageIndex, int loopedLevelbuffer) const;

    std::vector<SceneReference> levels;
};

} // namespace ZBGameplay
