#pragma once
// Puts the ghost, ranking and name types into the component and record registries.

namespace ZBGameplay {

void RegisterGhostsTypes();

} // namespace ZBGameplay
