#pragma once
// Registers the gameplay framework's content-placeable components with the type registry.

namespace ZBGameplay {

// "ZBGameplay::SimpleBank", "ZBGameplay::ResourcesManager", "ZBGameplay::GameProgressManager".
void RegisterGameplayTypes();

} // namespace ZBGameplay
