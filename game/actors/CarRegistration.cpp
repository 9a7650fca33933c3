/*
 * Pairs nine car and road component classes with the string names the engine knows them by; every
 * string here equals its class name. The compiler does not check the string against the class, so
 * renaming a class leaves its registered name as it was.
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
#include "game/actors/GameRoot.h"
#include "game/actors/IdleTraffic.h"

void RegisterCarTypes() {
    engine::RegisterComponent<Car>("Car");
    engine::RegisterComponent<CarSpawn>("CarSpawn");
    engine::RegisterComponent<CarSpawnPoints>("CarSpawnPoints");
    engine::RegisterComponent<CarSpawner>("CarSpawner");
    engine::RegisterComponent<CarTypeTag>("CarTypeTag");
    engine::RegisterComponent<CarsManager>("CarsManager");
    engine::RegisterComponent<CopCar>("CopCar");
    engine::RegisterComponent<GameRoot>("GameRoot");
    engine::RegisterComponent<IdleTraffic>("IdleTraffic");
}
