#include "game/GameRegistration.h"

#include "engine/content/Reflect.h"
#include "game/AssetsConfig.h"
#include "game/DriverScriptable.h"
#include "game/GameManager.h"
#include "game/GameRoot.h"
#include "game/GameStateController.h"
#include "game/GameplayConfig.h"
#include "game/LevelManager.h"
#include "game/SceneController.h"
#include "game/LevelScriptable.h"
#include "game/MissionScriptable.h"
#include "game/ProgressSettingsScriptable.h"
#include "game/RoundScriptable.h"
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
    engine::RegisterComponent<GameManager>("GameManager");
    engine::RegisterComponent<GameStateController>("GameStateController");
    engine::RegisterComponent<LevelManager>("LevelManager");
    engine::RegisterComponent<SceneController>("SceneController");
    engine::RegisterComponent<GameRoot>("GameRoot");
}
