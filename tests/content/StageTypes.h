#pragma once
// What a test needs to run the shipped content the way the game does: every component type the
// content names, and the per-frame systems of the runner (without the sound device).

#include "engine/core/World.h"

namespace stage_tests {

void RegisterStageTypes();
void InstallStageSystems(engine::World& world);

} // namespace stage_tests
