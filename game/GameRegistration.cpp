#include "game/GameRegistration.h"

#include "engine/content/Reflect.h"
#include "game/AssetsConfig.h"
#include "game/ContentChecks.h"
#include "game/CameraManager.h"
#include "game/Car.h"
#include "game/CarSpawn.h"
#include "game/CarSpawnPoints.h"
#include "game/CarSpawner.h"
#include "game/CarTypeTag.h"
#include "game/CarsManager.h"
#include "game/CopCar.h"
#include "game/DriverScriptable.h"
#include "game/EmojisController.h"
#include "game/GameManager.h"
#include "game/GameRoot.h"
#include "game/GameStateController.h"
#include "game/GameplayConfig.h"
#include "game/LaptopController.h"
#include "game/LaserBeam.h"
#include "game/LevelManager.h"
#include "game/LevelScriptable.h"
#include "game/MissionScriptable.h"
#include "game/Player.h"
#include "game/ProgressSettingsScriptable.h"
#include "game/PullOverPoint.h"
#include "game/PullOverPoints.h"
#include "game/RoundScriptable.h"
#include "game/SceneController.h"
#include "game/SirensController.h"
#include "game/SpawnPoint.h"
#include "game/SpawnPoints.h"
#include "game/SpikesController.h"
#include "game/TimeStopper.h"

void RegisterGameTypes() {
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
    engine::RegisterComponent<CarTypeTag>("CarTypeTag");
    engine::RegisterComponent<CarsManager>("CarsManager");
    engine::RegisterComponent<CopCar>("CopCar");
    engine::RegisterComponent<EmojisController>("EmojisController");
    engine::RegisterComponent<LaptopController>("LaptopController");
    engine::RegisterComponent<LaserBeam>("LaserBeam");
    engine::RegisterComponent<Player>("Player");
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
    // After the records: the checks the loader runs on each of them.
    RegisterContentChecks();
}
