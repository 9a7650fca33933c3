#pragma once
// Registers the gameplay framework's content-placeable components with the type registry.

namespace ZBGameplay {

// "ZBGameplay::SimpleBank", "ZBGameplay::ResourcesManager", "ZBGameplay::GameProgressManager", the
// scene handler's components and scene-list records (SceneHandler::RegisterTypes), and the progression
// modules: upgrades, cosmetics, progress rewards, experience and score, and their widgets (each under
// "ZBGameplay::<Class>", except "ProgressRewardManager").
void RegisterGameplayTypes();

} // namespace ZBGameplay
