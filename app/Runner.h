#pragma once
// Runs the game: sets up the log, the data folder, the stored preferences and the content, loads the
// first scene and steps frames until a quit (window close, SIGINT, SIGTERM, a scripted QUIT, or the
// frame / time budget), always leaving through the application-quit path so that progress is saved.

#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

// Exit codes: 0 normal quit, 2 bad content / input script / scene, 1 anything else.
int Run(const Options& options);

// Registers every component and record type of the program with the type registries.
void RegisterAllTypes();
// Adds the per-frame systems of the modules above core (UI events, animation, cameras, audio) to `world`.
void InstallSystems(engine::World& world);

}  // namespace app
