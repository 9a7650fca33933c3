#pragma once
// Puts the progression modules' components and records (upgrades, cosmetics, progress rewards,
// experience and score, their widgets) into the registries, each as "ZBGameplay::<Class>" except
// "ProgressRewardManager".

namespace ZBGameplay {

void RegisterProgressionTypes();

} // namespace ZBGameplay
