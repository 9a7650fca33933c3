#pragma once
// Owns the game's phase and is the only place that changes it: every change is raised as
// GameStateChangedEvent and logged as "STATE: <name>". Also carries out the three verdicts (money,
// bonus, progress, rating, summary line), the lost rounds and the step to the next round.
// One per game scene, reached through GameManager::stateController().
//
// Waits (2.5 s after a verdict, a lost round's delay, 1 s after a failed chase) run in game time and
// are never cancelled by later events; they end only with this object.
//
// Guards: a verdict needs a judged driver with a verdict table (type LET_GO, FINE or ARREST); without
// one an error is logged and the state stays. Only the first verdict of an investigation counts. A
// round is decided by its verdict, its loss or its failed mission: from then until the next round
// begins (INTRO, MISSION_INTRO, COP_SCENE or the round reset) no hand-off opens an investigation or
// loses the round again; while an investigation is open no hand-off opens another or loses the round. The driver judged
// is the one the investigation opened on, whatever car becomes the interacted one afterwards.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/GameEnums.h"
#include "game/content/DriverScriptable.h"
#include "game/screens/FadeTransition.h"
#include "game/session/LevelCompleteTextGenerator.h"

class GameStateController : public engine::Component {
public:
    static constexpr float NEXT_ROUND_TIME = 2.5f; // seconds of game time from a verdict to the round's end
    static constexpr float MISSION_FAILED_TIME = 1.0f;

    static void Reflect(auto& t) {
        t.Field("m_fadeTransition", &GameStateController::m_fadeTransition)
            .Field("m_currentState", &GameStateController::m_currentState)
            .Method("SetIntro", &GameStateController::SetIntro)
            .Method("SetMissionIntroState", &GameStateController::SetMissionIntroState)
            .Method("SetCopScene", &GameStateController::SetCopScene)
            .Method("SetInvestigationState", &GameStateController::SetInvestigationState)
            .Method("SetLetGoState", &GameStateController::SetLetGoState)
            .Method("SetFinedState", &GameStateController::SetFinedState)
            .Method("SetArrestState", &GameStateController::SetArrestState)
            .Method("SetRoundComplete", &GameStateController::SetRoundComplete)
            .Method("SetMissionFailedState", &GameStateController::SetMissionFailedState)
            .Method("SetLevelComplete", &GameStateController::SetLevelComplete);
    }

    GameStates GetCurrentState() const { return m_currentState; }
    // Stores, raises GameStateChangedEvent (also when unchanged), then logs the state as it is after
    // the listeners ran.
    void SetState(GameStates state);
    void SetIntro();
    // MISSION_INTRO for a round with a mission or target cars, else COP_SCENE.
    void SetMissionIntroState();
    void SetCopScene();
    // Fades to black, then INVESTIGATION_SCENE; a request while the fade runs is dropped.
    void SetInvestigationState();
    void SetLetGoState();
    void SetFinedState();
    void SetArrestState();
    // Next round (or the level's completion), then ROUND_COMPLETE.
    void SetRoundComplete();
    // A lost round: the summary line and progress at once, ROUND_FAILED, the next round after
    // `nextRoundDelay` seconds of game time. No money is paid.
    void SetRoundFailed(float progress, const DriverScriptable* driver, RoundResults result, float nextRoundDelay);
    void SetMissionFailedState();
    void SetLevelComplete();

    const LevelCompleteTextGenerator& textGenerator() const { return m_textGenerator; }
    bool isFading() const { return m_fadeTransition && m_fadeTransition->isDoingFade(); }
    bool verdictGiven() const { return m_verdictGiven; }
    bool roundDecided() const { return m_roundDecided; }
    // The driver the open investigation shows; none outside an investigation.
    const DriverScriptable* investigatedDriver() const { return m_investigatedDriver; }
    // A new round is on the road: nothing is decided yet (called by the game manager's round reset).
    void BeginRound();

    // Authored: the full-screen black fade. None: the investigation begins at once.
    engine::Ref<FadeTransition> m_fadeTransition;
    GameStates m_currentState = GameStates::INTRO;

private:
    struct Verdict;
    void GiveVerdict(const Verdict& verdict);
    engine::Routine NextRoundAfterVerdict();
    engine::Routine RoundFailedRoutine(float progress, const DriverScriptable* driver, RoundResults result,
                                       float nextRoundDelay);
    engine::Routine MissionFailedRoutine();

    LevelCompleteTextGenerator m_textGenerator;
    // True (warning logged) when the round is decided and `what` must not happen.
    bool RefuseWhenDecided(const char* what) const;
    // True (warning logged) while an investigation is open: its verdict decides the round.
    bool RefuseDuringInvestigation(const char* what) const;

    // Set by the first verdict, cleared when the next investigation begins.
    bool m_verdictGiven = false;
    bool m_roundDecided = false;
    const DriverScriptable* m_investigatedDriver = nullptr;
};
