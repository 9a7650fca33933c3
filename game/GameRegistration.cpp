/*
 * Binds the names of the game's record and component types to their C++ classes in the engine's
 * content registry. One function does it all in a straight run of calls: first the data records
 * from game/content, then the components from the actors, camera and session folders. It keeps no
 * state and returns nothing, so its whole effect lies in the registry, and it has to run before
 * content that uses these names is loaded. A new type needs its header included here as well as
 * its own call.
 */
#include "game/GameRegistration.h"

#include "engine/content/Reflect.h"
#include "game/actors/Car.h"
#include "game/actors/CarSpawn.h"
#include "game/actors/CarSpawnPoints.h"
#include "game/actors/CarSpawner.h"
#include "game/actors/CarTypeTag.h"
#include "game/actors/CarsManager.h"
#include "game/actors/CopCar.h"
#include "game/actors/EmojisController.h"
#include "game/actors/IdleTraffic.h"
#include "game/actors/GameRoot.h"
#include "game/actors/LaptopController.h"
#include "game/actors/LaserBeam.h"
#include "game/actors/Player.h"
#include "game/actors/PullOverPoint.h"
#include "game/actors/PullOverPoints.h"
#include "game/actors/SirensController.h"
#include "game/actors/SpawnPoint.h"
#include "game/actors/SpawnPoints.h"
#include "game/actors/SpikesController.h"
#include "game/camera/CameraManager.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/content/LevelScriptable.h"
#include "game/content/MissionScriptable.h"
#include "game/content/ProgressSettingsScriptable.h"
#include "game/content/RoundScriptable.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/session/LevelManager.h"
#include "game/session/SceneController.h"
#include "game/session/TimeStopper.h"

// The class is the template argument and the name is a hand-written string; nothing derives one
// from the other. Renaming a class therefore leaves its registered name unchanged, and a changed
// string has to be matched wherever content uses the old one.
void RegisterGameTypes() {
    // Plain data types go through RegisterRecord; types that are components go through
    // RegisterComponent below, so a new entry must use the call that fits its kind.
    engine::RegisterRecord<GameplayConfig>("GameplayConfig");
    engine::RegisterRecord<AssetsConfig>("AssetsConfig");
    engine::RegisterRecord<LevelScriptable>("LevelScriptable");
    engine::RegisterRecord<RoundScriptable>("RoundScriptable");
    engine::RegisterRecord<DriverScriptable>("DriverScriptable");
    engine::RegisterRecord<MissionScriptable>("MissionScriptable");
    engine::RegisterRecord<ProgressSettingsScriptable>("ProgressSettingsScriptable");
    engine::RegisterComponent<TimeStopper>("TimeStopper");
    engine::RegisterComponent<CameraManager>("CameraManager");
    engine::RegisterComponent<Car>("Car");
    engine::RegisterComponent<CarSpawn>("CarSpawn");
    engine::RegisterComponent<CarSpawnPoints>("CarSpawnPoints");
    engine::RegisterComponent<CarSpawner>("CarSpawner");
    engine::RegisterComponent<IdleTraffic>("IdleTraffic");
    engine::RegisterComponent<CarTypeTag>("CarTypeTag");
    engine::RegisterComponent<CarsManager>("CarsManager");
    engine::RegisterComponent<CopCar>("CopCar");
    engine::RegisterComponent<EmojisController>("EmojisController");
    engine::RegisterComponent<LaptopController>("LaptopController");
    engine::RegisterComponent<LaserBeam>("LaserBeam");
    engine::RegisterComponent<Player>("Player");
    // These names differ from their neighbours by a single letter: PullOverPoint and
    // PullOverPoints are separate classes, as are SpawnPoint and SpawnPoints. A string paired with
    // the wrong class still compiles, so check both halves when editing.
    engine::RegisterComponent<PullOverPoint>("PullOverPoint");
    engine::RegisterComponent<PullOverPoints>("PullOverPoints");
    engine::RegisterComponent<SirensController>("SirensController");
    engine::RegisterComponent<SpawnPoint>("SpawnPoint");
    engine::RegisterComponent<SpawnPoints>("SpawnPoints");
    engine::RegisterComponent<SpikesController>("SpikesController");
    engine::RegisterComponent<GameManager>("GameManager");
    engine::RegisterComponent<GameStateController>("GameStateController");
    engine::RegisterComponent<LevelManager>("LevelManager");
    engine::RegisterComponent<SceneController>("SceneController");
    engine::RegisterComponent<GameRoot>("GameRoot");
}
