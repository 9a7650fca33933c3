#pragma once
// Registers the gameplay framework's content-placeable components with the type registry.

namespace ZBGameplay {

// "ZBGameplay::SimpleBank", "ZBGameplay::ResourcesManager", "ZBGameplay::GameProgressManager", and the
// scene handler's components and scene-list records (SceneHandler::RegisterTypes); then the toolkit's
// (RegisterGameplayToolkitTypes) and the progression modules' (RegisterProgressionTypes).
void RegisterGameplayTypes();

} // namespace ZBGameplay
