/*
 * Binds component types to the string names the engine registers them under. The one function
 * makes a separate call for each type, and no call uses the result of another.
 */
#include "game/GameRegistration.h"

#include "engine/content/Reflect.h"
#include "game/actors/EmojisController.h"
#include "game/actors/LaptopController.h"
#include "game/actors/LaserBeam.h"
#include "game/actors/Player.h"
#include "game/actors/PullOverPoint.h"
#include "game/actors/PullOverPoints.h"
#include "game/actors/SirensController.h"
#include "game/actors/SpawnPoint.h"
#include "game/actors/SpawnPoints.h"
#include "game/actors/SpikesController.h"

void RegisterPlayerAndRoadTypes() {
    // The name is a literal, not derived from the type, so renaming a class leaves its registered
    // name unchanged until the string is edited too.
    engine::RegisterComponent<Player>("Player");
    engine::RegisterComponent<LaserBeam>("LaserBeam");
    engine::RegisterComponent<LaptopController>("LaptopController");
    engine::RegisterComponent<SirensController>("SirensController");
    engine::RegisterComponent<SpikesController>("SpikesController");
    engine::RegisterComponent<EmojisController>("EmojisController");
    engine::RegisterComponent<PullOverPoint>("PullOverPoint");
    engine::RegisterComponent<PullOverPoints>("PullOverPoints");
    engine::RegisterComponent<SpawnPoint>("SpawnPoint");
    engine::RegisterComponent<SpawnPoints>("SpawnPoints");
}
