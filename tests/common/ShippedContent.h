#pragma once
// What a test needs to load or run the shipped content the way the game does: every component type
// the content names (the Boot scene holds the game's objects, the drivers' records name car templates),
// and the per-frame systems of the runner (without the sound output).

#include "engine/core/World.h"

namespace testing_common {

void RegisterShippedContentTypes();
void InstallShippedSystems(engine::World& world);
// Forgets the game's cached configuration records: call with engine::Resources::Clear(), which frees
// them (a record read by the next test would otherwise be freed memory).
void ForgetShippedConfig();

} // namespace testing_common
