/*
 * Fills in the day and weekday labels, starts the menu music and listens for the system's Back
 * while the screen exists. Back passes through a check for open pop-ups before the quit
 * confirmation opens. Starting the game swaps the screen first and then requests the mission intro
 * state.
 */
#include "ui/StartScreen.h"

#include <string>

#include "engine/log/Log.h"
#include "framework/core/CoreEvents.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/gameplay/GameProgressManager.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/sound/GameSounds.h"
#include "ui/GameScreen.h"
#include "ui/GameScreenManager.h"
#include "ui/PopUpQuit.h"

void StartScreen::Start() {
    // The stored level counts from zero, so level 0 reads "Day: 1". The text is built outside the
    // label check because it is also logged.
    const std::string dayText = "Day: " + std::to_string(ZBGameplay::GameProgressManager::CurrentLevel() + 1);
    if (engine::Text* day = m_dayText.Get()) {
        day->SetText(dayText);
    }
    engine::Log::Debug("Start screen: " + dayText);
    // A level always opens on the first weekday; the game screen counts on from there.
    if (engine::Text* round = m_roundText.Get()) {
        round->SetText(GameScreen::DayName(GameScreen::Days::MON));
    }
    ZBCore::CoreEvents::SystemBackPressed.Subscribe(this, &StartScreen::Core_BackPressed);
    m_subscribed = true;
    GameSounds::PlayMusic(&ZBAudio::AudioSoundList::MusicMenu);
}

void StartScreen::OnDestroy() {
    // The flag is set only in Start, so a screen destroyed before starting has nothing to
    // unsubscribe.
    if (m_subscribed) {
        ZBCore::CoreEvents::SystemBackPressed.Unsubscribe(this, &StartScreen::Core_BackPressed);
        m_subscribed = false;
    }
}

void StartScreen::OnBackPressed() {
    PopUpQuit::Open();
}

void StartScreen::Core_BackPressed() {
    // An open pop-up or an inactive screen makes this ignore Back, so a second press does not open
    // another confirmation over the first.
    if (!ZBCore::UI::PopUpBase::IsTherePopupActive() && gameObject().activeInHierarchy()) {
        OnBackPressed();
    }
}

void StartScreen::StartGame() {
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN, false);
    GameManager* manager = GameManager::Instance();
    if (GameStateController* states = manager != nullptr ? manager->stateController() : nullptr) {
        states->SetMissionIntroState();
    }
}
