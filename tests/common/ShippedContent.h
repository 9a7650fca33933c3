#pragma once
// What a test needs to load or run the shipped content the way the game does: every component type
// the content names (the Boot scene holds the game's objects, the drivers' records name car templates),
// and the per-frame systems of the runner (without the sound output).

#include "engine/core/World.h"

namespace testing_common {

void RegisterShippedContentTypes();
void InstallShippedSystems(engine::World& world);
// The game caches its configuration records; a fixture that clears the loaded content must call this
// too, or the next boot reads the freed records.
void ForgetShippedConfiguration();

} // namespace testing_common
