/*
 * Makes the game's seven record types known to the engine, each under a name spelled like its
 * class.
 */
#include "game/GameRegistration.h"

#include "engine/content/Reflect.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/content/LevelScriptable.h"
#include "game/content/MissionScriptable.h"
#include "game/content/ProgressSettingsScriptable.h"
#include "game/content/RoundScriptable.h"

// This has to run before RegisterContentChecks: registering a type drops the checks on it, so a
// second call here would leave these seven types unchecked until they are installed again.
void RegisterGameRecordTypes() {
    engine::RegisterRecord<GameplayConfig>("GameplayConfig");
    engine::RegisterRecord<AssetsConfig>("AssetsConfig");
    engine::RegisterRecord<LevelScriptable>("LevelScriptable");
    engine::RegisterRecord<RoundScriptable>("RoundScriptable");
    engine::RegisterRecord<DriverScriptable>("DriverScriptable");
    engine::RegisterRecord<MissionScriptable>("MissionScriptable");
    engine::RegisterRecord<ProgressSettingsScriptable>("ProgressSettingsScriptable");
}
