#pragma once
// Puts the gameplay toolkit's components and records (splines, patterns, controls, small components)
// into the registries.

namespace ZBGameplay {

void RegisterGameplayToolkitTypes();

} // namespace ZBGameplay
