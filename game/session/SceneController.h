#pragma once
// Loads and unloads the road scene of a level and of each round through the scene handler, and ties
// those loads to the session: stage start, completion and failure go to stage progress, the game
// manager's level and round state is reset, the first state of the level or round is set, and the
// full-screen level transition covers ("Intro") and uncovers ("Outro") every change of scene.
// Every round unloads and reloads the same stage, so it begins on a fresh road.
//
// Scene-handler callbacks arrive no earlier than the next frame; whatever a caller does right after
// CleanScenario() in the same call happens before the new load starts.

#include <functional>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/screens/CoverTransition.h"

class SceneController : public engine::Component {
public:
    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";

    static void Reflect(auto& t) {
        t.Field("m_transition", &SceneController::m_transition)
            .Field("m_useTransition", &SceneController::m_useTransition)
            .Method("GenerateScenario", &SceneController::GenerateScenario)
            .Method("LoadNextLevelTransition", &SceneController::LoadNextLevelTransition)
            .Method("ReloadLevelTransition", &SceneController::ReloadLevelTransition)
            .Method("NextRoundTransition", &SceneController::NextRoundTransition)
            .Method("FailedScenario", &SceneController::FailedScenario);
    }

    // Loads the stage of the saved level number (not the looped level index).
    void GenerateScenario();
    void FinishedLoading_callback();
    void FinishedTransitionCallback() {}
    // Round state reset, then every loaded scene unloaded and the stage of the level number loaded.
    void CleanScenario();
    void FinishedCleaning_callback();
    // LevelComplete raised, reload started, the level number advanced, the next level record read.
    void SetLevelComplete();
    // GameOver raised, reload started, failure reported; the same level loads again.
    void SetLevelFailed();
    void FailedScenario();
    // The level-complete screen's continue button: covered when transitions are used.
    void LoadNextLevelTransition();
    void ReloadLevelTransition();
    // Always covered: "Intro", unload, reload the same stage, next round's intro state, "Outro".
    void NextRoundTransition();
    void FinishedCleaningRound_callback();
    void FinishedLoadingRound_callback();

    bool firstLoad() const { return m_firstLoad; }

    // Authored: the full-screen transition ("Intro" covers, "Outro" uncovers). None: changes happen
    // uncovered, at once.
    engine::Ref<CoverTransition> m_transition;
    bool m_useTransition = true;

private:
    void PlayIntro(std::function<void()> finished);
    void PlayOutro(std::function<void()> finished);
    // Unload then load callbacks hold the controller weakly: a controller gone meanwhile is skipped.
    template <class Fn> auto Weak(Fn fn);

    bool m_firstLoad = true;
};
