/*
 * Plays the patrol loop without traffic by turning game-state changes, pull-over presses and road
 * touches into calls on the game manager. The patrol state starts a delayed hint and the button
 * starts a stop sequence. Both run under the single m_patrol handle, so starting one cancels the
 * other. The manager is looked up again at each use instead of being kept across a wait.
 */
#include "ui/ScreenFlowPreview.h"

#include "engine/core/GameObject.h"
#include "game/GameplayEvents.h"
#include "game/content/DriverScriptable.h"
#include "game/content/RoundScriptable.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/session/LevelManager.h"

namespace {

constexpr int32_t LAPTOP_SHOT_PRIORITY = 30;
constexpr int32_t LAPTOP_REST_PRIORITY = 1;

} // namespace

void ScreenFlowPreview::Awake() {
    GameplayEvents::GameStateChangedEvent.Subscribe(this, &ScreenFlowPreview::Gameplay_State);
    GameplayEvents::PullOverButtonPressed.Subscribe(this, &ScreenFlowPreview::Gameplay_PullOver);
    ZBGameplay::TouchArea::Input.Subscribe(this, &ScreenFlowPreview::OnTouch);
}

// These events are reached statically and not owned by this component, so each subscription made
// in Awake is taken back here with the same handler.
void ScreenFlowPreview::OnDestroy() {
    GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &ScreenFlowPreview::Gameplay_State);
    GameplayEvents::PullOverButtonPressed.Unsubscribe(this, &ScreenFlowPreview::Gameplay_PullOver);
    ZBGameplay::TouchArea::Input.Unsubscribe(this, &ScreenFlowPreview::OnTouch);
}

void ScreenFlowPreview::OnTouch(ZBGameplay::PressType press) {
    if (press != ZBGameplay::PressType::DOWN) {
        return;
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->HideScannerFTUE();
    }
}

void ScreenFlowPreview::Gameplay_State(GameStates state) {
    // The laptop stays in view from the investigation through the verdict, until the road is back.
    if (engine::VirtualCamera* laptop = m_laptopCamera.Get()) {
        // A state named in neither branch leaves the priority as it was, which is how the laptop
        // shot outlasts the investigation state itself.
        if (state == GameStates::INVESTIGATION_SCENE) {
            laptop->m_priority = LAPTOP_SHOT_PRIORITY;
        } else if (state == GameStates::INTRO || state == GameStates::MISSION_INTRO || state == GameStates::COP_SCENE ||
                   state == GameStates::LEVEL_COMPLETE) {
            laptop->m_priority = LAPTOP_REST_PRIORITY;
        }
    }
    if (state == GameStates::COP_SCENE) {
        // Stopping first means that entering the patrol again restarts the full delay instead of
        // leaving two hints waiting.
        StopRoutine(m_patrol);
        m_patrol = StartRoutine(OfferPullOverHint());
    }
}

// With the default 3 s delay, a pull-over press at 2 s replaces this routine, and the hint is not
// offered for that patrol.
engine::Routine ScreenFlowPreview::OfferPullOverHint() {
    co_await engine::WaitForSeconds{m_pullOverHintAfter};
    if (GameManager* manager = GameManager::Instance()) {
        manager->CheckShowPulloverFTUE();
    }
}

// Searches in list order and skips null entries. When no driver has an issue it falls back to the
// first entry, so a stop can still be played. That entry may itself be null, as may the result
// when there is no manager, level, round or driver, so the caller must check.
const DriverScriptable* ScreenFlowPreview::FirstDriverWithIssue() {
    GameManager* manager = GameManager::Instance();
    const LevelManager* levels = manager != nullptr ? manager->levelManager() : nullptr;
    const RoundScriptable* round = levels != nullptr ? levels->GetCurrentRoundData() : nullptr;
    if (round == nullptr || round->drivers.empty()) {
        return nullptr;
    }
    for (const DriverScriptable* driver : round->drivers) {
        if (driver != nullptr && driver->HasIssue()) {
            return driver;
        }
    }
    return round->drivers.front();
}

void ScreenFlowPreview::Gameplay_PullOver() {
    StopRoutine(m_patrol);
    m_patrol = StartRoutine(StopCar(FirstDriverWithIssue()));
}

engine::Routine ScreenFlowPreview::StopCar(const DriverScriptable* driver) {
    GameManager* manager = GameManager::Instance();
    // Must come before the first wait and the reads of driver below, since FirstDriverWithIssue
    // can return null.
    if (manager == nullptr || driver == nullptr) {
        co_return;
    }
    manager->SetInteractedCar(engine::GameObject::Create("PreviewCar"), driver);
    GameplayEvents::SendShowEmojiEvent(RoundResults::PULLED_OVER, driver->investigationType);
    co_await engine::WaitForSeconds{INVESTIGATION_DELAY};
    // The manager may have gone during the wait. The state request is then skipped, but the
    // reaction is still hidden below.
    if (GameManager* live = GameManager::Instance()) {
        if (GameStateController* states = live->stateController()) {
            states->SetInvestigationState();
        }
    }
    // Counted from the request above, so the reaction hides 1.5 + 1.0 = 2.5 s after the stop.
    co_await engine::WaitForSeconds{HIDE_EMOJI_DELAY};
    GameplayEvents::SendHideEmojiEvent();
}
