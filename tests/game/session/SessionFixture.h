#pragma once
// A started game session: the services booted from a temp content folder, the game's managers
// wired in code the way the game scene wires them, three road scenes "Road0".."Road2" (one root
// each, named after the scene), and content records built in code:
//
//   level 0: rounds {plain, plain}      level 1: rounds {plain, target, chase}      level 2: {plain}
//   drivers: innocent (LET_GO, "Blue sedan"), speeder (FINE, "Red van"), robber (ARREST,
//   "Black coupe"), nobody (NONE, "Grey taxi"); the target round's target car is the innocent one.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/gameplay/SceneHandler/SimpleSceneListData.h"
#include "game/GameEnums.h"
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
#include "tests/framework/core/BootFixture.h"

namespace session_tests {

class SessionFixture : public testing_services::BootFixture {
protected:
    static constexpr float DT = 0.05f;

    void SetUp() override;
    void TearDown() override;

    // Boots a world, optionally overrides the saved level number, adds the game's managers and steps
    // until the level's road scene has loaded (state INTRO).
    void StartSession(int levelNumber = -1);
    // Quits and drops the world (the save store keeps what was saved); the next StartSession boots anew.
    void EndSession();
    // Steps whole frames of DT until `seconds` of real time have passed.
    void Seconds(float seconds);
    // A car object carrying `driver` becomes the interacted car and the investigation begins.
    engine::GameObject* Investigate(const DriverScriptable* driver);

    GameManager& gm() { return *GameManager::Instance(); }
    GameStateController& states() { return *gm().stateController(); }
    LevelManager& levels() { return *gm().levelManager(); }
    SceneController& scenes() { return *gm().sceneController(); }
    int64_t Bank();
    // An overlay object with an animator whose states last the given seconds (the first is the default),
    // played through a UI animator by a LevelTransition (states with "Intro") or a BlackFadeTransition.
    engine::GameObject* MakeOverlay(const std::string& name, std::vector<std::pair<std::string, float>> stateLengths);
    // The short-name hash of the state an overlay's animator plays.
    static int Playing(engine::GameObject* overlay);
    static int Hash(const char* state);
    // How often `state` was announced since StartSession.
    int Count(GameStates state) const;
    // The live root of a road scene, or null.
    engine::GameObject* Road(const std::string& name);

    // Recorded bus traffic since StartSession.
    std::vector<GameStates> m_states;
    std::vector<float> m_progress;
    struct Rating {
        RatingTypes rating;
        int32_t reward;
        std::string text;
    };
    std::vector<Rating> m_ratings;
    int m_levelCompleteEvents = 0;

    // Content.
    ProgressSettingsScriptable m_letGoTable, m_finedTable, m_arrestTable;
    DriverScriptable m_innocent, m_speeder, m_robber, m_nobody;
    MissionScriptable m_chase;
    RoundScriptable m_plain, m_target, m_chaseRound;
    LevelScriptable m_level0, m_level1, m_level2;
    GameplayConfig m_config;
    AssetsConfig m_assets;
    ZBGameplay::SimpleSceneListData m_sceneList;
    bool m_useTransition = false;
    engine::GameObject* m_transitionObject = nullptr; // wired into the scene controller by StartSession

private:
    void Subscribe();
    void Unsubscribe();
    int m_stateSub = 0, m_progressSub = 0, m_ratingSub = 0, m_levelSub = 0;
};

} // namespace session_tests
