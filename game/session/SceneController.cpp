/*
 * Runs scene changes as chains of callbacks: cover the screen, unload, load the stage, set the
 * opening state, uncover. Level changes and round changes use separate chains, because a level
 * change starts the stage and resets the game while a round change resets only the scene. Each
 * step hands the next one to the scene handler or the transition, so a chain stops where the
 * handler is absent. Progress must be updated in the same call that starts an unload, before the
 * load step reads the level number.
 */
#include "game/session/SceneController.h"

#include "engine/log/Log.h"
#include "framework/core/Umbrella.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/GameProgressManager.h"
#include "framework/gameplay/SceneHandler/SceneHandler.h"
#include "game/GameplayEvents.h"
#include "game/camera/CameraManager.h"
#include "game/screens/GameScreens.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/session/LevelManager.h"

using ZBGameplay::GameProgressManager;
using ZBGameplay::SceneHandler;

// Wraps a member function as a callback that does nothing once this controller is gone. Its return
// type is deduced, so this definition must stay above the first use in the file.
template <class Fn> auto SceneController::Weak(Fn fn) {
    return [self = engine::Ref<SceneController>(this), fn] {
        if (SceneController* live = self.Get()) {
            (live->*fn)();
        }
    };
}

void SceneController::GenerateScenario() {
    SceneHandler* handler = SceneHandler::Instance();
    if (handler == nullptr) {
        return;
    }
    handler->LoadStage(GameProgressManager::CurrentLevel(), Weak(&SceneController::FinishedLoading_callback), true);
}

void SceneController::FinishedLoading_callback() {
    // Stage progress starts first, then the manager is reset, and only then is the intro state
    // set, so the reset can't undo that state.
    if (GameProgressManager* progress = GameProgressManager::Instance()) {
        progress->StartStage();
    }
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr) {
        manager->ResetGame();
        if (GameStateController* states = manager->stateController()) {
            states->SetIntro();
        }
    }
    if (CameraManager* rig = CameraManager::Instance()) {
        rig->UseRotatedCamera();
    }
    if (GameScreens* screens = GameScreens::Get()) {
        screens->ReplaceWithStartScreen();
    }
    // The first load had no cover before it, so there is nothing to uncover. Round loads end in
    // another callback and leave this flag alone.
    if (m_firstLoad) {
        m_firstLoad = false;
        return;
    }
    if (m_useTransition) {
        PlayOutro(Weak(&SceneController::FinishedTransitionCallback));
    }
}

void SceneController::CleanScenario() {
    // Reset comes before the unload request, while the old scene's objects are still loaded.
    if (GameManager* manager = GameManager::Instance()) {
        manager->ResetScene();
    }
    if (SceneHandler* handler = SceneHandler::Instance()) {
        handler->UnloadAll(Weak(&SceneController::FinishedCleaning_callback));
    }
}

void SceneController::FinishedCleaning_callback() {
    GenerateScenario();
}

void SceneController::SetLevelComplete() {
    GameplayEvents::SendLevelCompleteEvent();
    CleanScenario();
    if (GameProgressManager* progress = GameProgressManager::Instance()) {
        // Must precede UpdateLevel(), which re-reads the level number. The unload callback comes
        // in a later frame, so the load sees the new number too: completing level 4 makes
        // UpdateLevel() and GenerateScenario() both read 5.
        progress->CompleteStage(1, -1);
    }
    GameManager* manager = GameManager::Instance();
    if (LevelManager* levels = manager != nullptr ? manager->levelManager() : nullptr) {
        levels->UpdateLevel();
    }
    // Checkpoint: the day is complete.
    if (ZBCore::Umbrella::Instance().Core() != nullptr) {
        ZBCore::Zorbel::Save();
    }
}

void SceneController::SetLevelFailed() {
    GameplayEvents::SendGameOverEvent();
    CleanScenario();
    if (GameProgressManager* progress = GameProgressManager::Instance()) {
        // Reported after the unload is requested but still ahead of its callback. The level number
        // isn't advanced, so the same stage loads again.
        progress->FailStage(-1);
    }
}

// Differs from SetLevelFailed() in raising no game-over event and in reporting the failure before
// the cleanup starts.
void SceneController::FailedScenario() {
    if (GameProgressManager* progress = GameProgressManager::Instance()) {
        progress->FailStage(-1);
    }
    CleanScenario();
}

void SceneController::LoadNextLevelTransition() {
    if (!m_useTransition) {
        SetLevelComplete();
        return;
    }
    PlayIntro(Weak(&SceneController::SetLevelComplete));
}

void SceneController::ReloadLevelTransition() {
    if (!m_useTransition) {
        SetLevelFailed();
        return;
    }
    PlayIntro(Weak(&SceneController::SetLevelFailed));
}

void SceneController::NextRoundTransition() {
    // A lambda of its own rather than Weak(), because the unload also needs the scene handler,
    // which is looked up when the cover is complete and not when it starts.
    PlayIntro([self = engine::Ref<SceneController>(this)] {
        SceneController* live = self.Get();
        SceneHandler* handler = SceneHandler::Instance();
        if (live != nullptr && handler != nullptr) {
            handler->UnloadAll(live->Weak(&SceneController::FinishedCleaningRound_callback));
        }
    });
}

void SceneController::FinishedCleaningRound_callback() {
    if (SceneHandler* handler = SceneHandler::Instance()) {
        handler->LoadStage(GameProgressManager::CurrentLevel(), Weak(&SceneController::FinishedLoadingRound_callback),
                           true);
    }
}

void SceneController::FinishedLoadingRound_callback() {
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr) {
        // The stage is not started again and ResetGame() is not called, since this is a further
        // round of the same level. The mission intro state replaces the level intro.
        manager->ResetScene();
        if (GameStateController* states = manager->stateController()) {
            states->SetMissionIntroState();
        }
    }
    if (CameraManager* rig = CameraManager::Instance()) {
        rig->UseRotatedCamera();
    }
    PlayOutro({});
}

void SceneController::PlayIntro(std::function<void()> finished) {
    if (CoverTransition* transition = m_transition.Get()) {
        transition->PlayIntro(std::move(finished));
    } else if (finished) {
        // Without a transition the callback runs before this method returns, so
        // LoadNextLevelTransition() then completes the level within the caller's own call.
        finished();
    }
}

void SceneController::PlayOutro(std::function<void()> finished) {
    if (CoverTransition* transition = m_transition.Get()) {
        transition->PlayOutro(std::move(finished));
    } else if (finished) {
        // The emptiness test matters because the round chain passes an empty function, and calling
        // one would throw.
        finished();
    }
}
