/*
 * Picks a stage's scene through the handler's shared looping rule; a negative stage, like an empty
 * list, yields an empty reference, which LoadScene skips.
 */
#include "framework/gameplay/SceneHandler/SimpleSceneListData.h"

#include "framework/gameplay/SceneHandler/SceneHandler.h"

namespace ZBGameplay {

SceneReference SimpleSceneListData::GetScene(int stageIndex, int loopedLevelbuffer) const {
    const int index = SceneHandler::LoopedIndex(stageIndex, static_cast<int>(levels.size()), loopedLevelbuffer);
    return index >= 0 ? levels[static_cast<size_t>(index)] : SceneReference{};
}

} // namespace ZBGameplay
