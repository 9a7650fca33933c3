/*
 * Puts up the tutorial hint that a show event asks for and takes hints down again. The three tool
 * buttons and the hide event share one handler, which lowers every hint and hands the game its
 * running speed back through the game manager.
 */
#include "ui/FTUEController.h"

#include "engine/log/Log.h"
#include "game/GameplayEvents.h"
#include "game/session/GameManager.h"

void FTUEController::Awake() {
    GameplayEvents::ShowFTUEEvent.Subscribe(this, &FTUEController::Gameplay_ShowFTUE);
    GameplayEvents::ScanButtonPressed.Subscribe(this, &FTUEController::Gameplay_HideFTUE);
    GameplayEvents::PullOverButtonPressed.Subscribe(this, &FTUEController::Gameplay_HideFTUE);
    GameplayEvents::SpikesButtonPressed.Subscribe(this, &FTUEController::Gameplay_HideFTUE);
    GameplayEvents::HideFTUEEvent.Subscribe(this, &FTUEController::Gameplay_HideFTUE);
}

void FTUEController::OnDestroy() {
    // Mirrors Awake; a handler subscribed there needs its line here.
    GameplayEvents::ShowFTUEEvent.Unsubscribe(this, &FTUEController::Gameplay_ShowFTUE);
    GameplayEvents::ScanButtonPressed.Unsubscribe(this, &FTUEController::Gameplay_HideFTUE);
    GameplayEvents::PullOverButtonPressed.Unsubscribe(this, &FTUEController::Gameplay_HideFTUE);
    GameplayEvents::SpikesButtonPressed.Unsubscribe(this, &FTUEController::Gameplay_HideFTUE);
    GameplayEvents::HideFTUEEvent.Unsubscribe(this, &FTUEController::Gameplay_HideFTUE);
}

void FTUEController::Gameplay_ShowFTUE(FTUETypes ftueType) {
    engine::GameObject* hint = nullptr;
    switch (ftueType) {
    case FTUETypes::SCAN:
        hint = m_scanFTUE.Get();
        break;
    case FTUETypes::PULL_OVER:
        hint = m_pulloverFTUE.Get();
        break;
    case FTUETypes::SPIKES:
        hint = m_spikesFTUE.Get();
        break;
    case FTUETypes::SCAN_BUTTON:
        hint = m_scanBtnFTUE.Get();
        break;
    default:
        break;
    }
    // A type without a hint, or one whose reference is empty, changes nothing: a hint already up
    // stays up.
    if (hint != nullptr) {
        // One hint, and one pointing hand, at a time: a new lesson replaces the one before.
        for (const auto* other : {&m_scanBtnFTUE, &m_scanFTUE, &m_pulloverFTUE, &m_spikesFTUE}) {
            // The wanted hint is skipped, so asking for it twice does not switch it off and on.
            if (engine::GameObject* live = other->Get(); live != nullptr && live != hint) {
                live->SetActive(false);
            }
        }
        hint->SetActive(true);
        engine::Log::Debug("Tutorial hint: " + EnumName(ftueType));
    }
}

void FTUEController::Gameplay_HideFTUE() {
    bool anyUp = false;
    for (const auto* hint : {&m_scanBtnFTUE, &m_scanFTUE, &m_pulloverFTUE, &m_spikesFTUE}) {
        if (engine::GameObject* live = hint->Get()) {
            // Read before the object is switched off, or the debug line below would never be
            // written.
            anyUp = anyUp || live->activeSelf();
            live->SetActive(false);
        }
    }
    if (anyUp) {
        engine::Log::Debug("Tutorial hints down");
    }
    // Runs on every tool press, whether a hint was up or not, so any press asks for the normal
    // time scale.
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetGameTime(RELEASE_TIME_SCALE, RELEASE_SPEED);
    }
}
