/*
 * Ties the component and record types to the names the content registry knows them by; SceneData,
 * SceneReference and LevelDifficulty are plain structs nested in those types and are not
 * registered.
 */
#include "framework/gameplay/SceneHandler/SceneHandler.h"

#include "engine/content/Reflect.h"

namespace ZBGameplay {

void SceneHandler::RegisterTypes() {
    engine::RegisterComponent<SceneHandler>("ZBGameplay::SceneHandler");
    engine::RegisterComponent<SceneRoot>("ZBGameplay::SceneRoot");
    engine::RegisterRecord<SimpleSceneListData>("ZBGameplay::SimpleSceneListData");
    engine::RegisterRecord<MultiSceneListData>("ZBGameplay::MultiSceneListData");
    engine::RegisterRecord<StageDifficultyData>("ZBGameplay::StageDifficultyData");
}

} // namespace ZBGameplay
