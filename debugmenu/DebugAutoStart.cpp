/*
 * Game state changes and tutorial events start short routines that carry the round past points
 * where a screen would normally act. Both handlers go through Acting(), which searches the world
 * for a start screen and, once it finds one, stops the routines and latches m_steppedAside. The
 * toolbar handlers just raise their events and don't consult that latch.
 */
#include "debugmenu/DebugAutoStart.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/GameManager.h"
#include "game/GameStateController.h"
#include "game/GameplayEvents.h"
#include "game/LevelManager.h"

namespace ZBDebug::DebugMenu {

namespace {

// Null covers both a missing manager and a missing controller, so callers need a single test.
GameStateController* States() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->stateController() : nullptr;
}

} // namespace

void DebugAutoStart::Awake() {
    GameplayEvents::GameStateChangedEvent.Subscribe(this, &DebugAutoStart::Gameplay_StateChanged);
    GameplayEvents::ShowFTUEEvent.Subscribe(this, &DebugAutoStart::Gameplay_ShowFTUE);
    m_subscribed = true;
}

// The events were given `this`, so the subscriptions must end with the component; the flag skips
// this when Awake never ran.
void DebugAutoStart::OnDestroy() {
    if (m_subscribed) {
        GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &DebugAutoStart::Gameplay_StateChanged);
        GameplayEvents::ShowFTUEEvent.Unsubscribe(this, &DebugAutoStart::Gameplay_ShowFTUE);
        m_subscribed = false;
    }
}

void DebugAutoStart::Start() {
    // Called for its side effect: if the screens are already loaded, the toolbar is hidden before
    // any event arrives.
    Acting();
}

bool DebugAutoStart::ScreensPresent() {
    engine::World* world = engine::World::Current();
    // No world counts as no screens, so Acting() carries on and a later call looks again.
    if (world == nullptr) {
        return false;
    }
    bool found = false;
    world->ForEachObject(true, [&found](engine::GameObject& object) {
        for (engine::Component* component : object.GetComponents<engine::Component>()) {
            if (component->TypeName() == "StartScreen") {
                found = true;
                return false;
            }
        }
        return true;
    });
    return found;
}

bool DebugAutoStart::Acting() {
    if (m_steppedAside) {
        return false;
    }
    if (!ScreensPresent()) {
        return true;
    }
    // Nothing resets this latch, so later calls return early without walking the world's objects
    // again.
    m_steppedAside = true;
    engine::Log::Message("DebugAutoStart: the screens are here; stepping aside");
    if (engine::GameObject* toolbar = m_toolbar.Get()) {
        toolbar->SetActive(false);
    }
    // Cancels delays already running; otherwise a start queued before the screens appeared could
    // still fire behind them.
    StopAllRoutines();
    return false;
}

void DebugAutoStart::Gameplay_StateChanged(GameStates state) {
    if (!Acting()) {
        return;
    }
    if (state == GameStates::INTRO) {
        StartRoutine(StartRoundLater());
    } else if (state == GameStates::MISSION_INTRO) {
        StartRoutine(EndIntroLater());
    }
}

void DebugAutoStart::Gameplay_ShowFTUE(FTUETypes /*type*/) {
    // The switch is tested first, so with it off this event doesn't trigger a search for the
    // screens.
    if (m_releaseTutorials && Acting()) {
        // The trigger sets its stop target right after raising the event: release on the next frame.
        StartRoutine(ReleaseTimeNextFrame());
    }
}

engine::Routine DebugAutoStart::StartRoundLater() {
    co_await engine::WaitForSecondsRealtime{m_startDelay};
    GameStateController* states = States();
    // The state may change during the wait: if INTRO is left after 0.4 s of a 1 s delay, nothing
    // is forced.
    if (states != nullptr && states->GetCurrentState() == GameStates::INTRO) {
        engine::Log::Message("DebugAutoStart: start");
        states->SetMissionIntroState();
    }
}

engine::Routine DebugAutoStart::EndIntroLater() {
    co_await engine::WaitForSecondsRealtime{m_introDelay};
    GameStateController* states = States();
    if (states != nullptr && states->GetCurrentState() == GameStates::MISSION_INTRO) {
        states->SetState(GameStates::COP_SCENE);
    }
}

engine::Routine DebugAutoStart::ReleaseTimeNextFrame() {
    co_await engine::NextFrame{};
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetGameTime(1.0f, 3.8f);
    }
}

void DebugAutoStart::OnScanPressed() {
    GameplayEvents::SendScanButtonPressed();
}

void DebugAutoStart::OnPullOverPressed() {
    GameplayEvents::SendPullOverButtonPressed();
}

void DebugAutoStart::OnSpikesPressed() {
    GameplayEvents::SendSpikesButtonPressed();
}

} // namespace ZBDebug::DebugMenu
