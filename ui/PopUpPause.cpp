/*
 * Ties the game's pause to the life of the pop-up: Open pauses the game, and the closed callback
 * either resumes it or, after QUIT, opens PopUpQuit and leaves the game paused. OnQuitPressed only
 * sets m_toQuit and closes; the callback reads that flag.
 */
#include "ui/PopUpPause.h"

#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "framework/core/UserInterface/PopUpSettings.h"
#include "game/session/GameManager.h"
#include "game/sound/GameSounds.h"
#include "ui/PopUpQuit.h"

#include <memory>

PopUpPause* PopUpPause::Open() {
    // The closed callback runs while the pop-up still exists: it asks it where the pause goes next.
    auto self = std::make_shared<engine::Ref<PopUpPause>>();
    // The callback is made before the pop-up is known, so both share a holder that is filled once
    // ShowPopup returns; with the holder empty it resumes the game.
    PopUpPause* popUp = ShowPopup<PopUpPause>(PREFAB_NAME, [self] {
        const PopUpPause* live = self->Get();
        if (live != nullptr && live->m_toQuit) {
            PopUpQuit::Open(PopUpQuit::MID_DAY_TEXT, true);
        } else {
            SetGamePaused(false);
        }
    });
    if (popUp != nullptr) {
        *self = popUp;
        SetGamePaused(true);
    }
    return popUp;
}

void PopUpPause::SetGamePaused(bool paused) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetPaused(paused);
    }
    GameSounds::FadeMusic(paused ? MUSIC_WHILE_PAUSED : 1.0f, 0.25f);
    engine::Log::Debug(paused ? "Game paused" : "Game resumed");
}

void PopUpPause::OnResumePressed() {
    Close();
}

void PopUpPause::OnSettingsPressed() {
    ShowPopup<ZBUserInterface::PopUpSettings>(ZBUserInterface::PopUpSettings::PREFAB_NAME);
}

void PopUpPause::OnQuitPressed() {
    m_toQuit = true;
    Close();
}
