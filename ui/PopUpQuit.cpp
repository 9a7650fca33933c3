/*
 * Asks before quitting: closing the pop-up resumes the game if Open was told to, while leaving
 * requests the quit from the current world.
 */
#include "ui/PopUpQuit.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "ui/PopUpPause.h"

PopUpQuit* PopUpQuit::Open(const std::string& body, bool resumeOnStay) {
    PopUpQuit* popUp = ShowPopup<PopUpQuit>(PREFAB_NAME, [resumeOnStay] {
        if (resumeOnStay) {
            PopUpPause::SetGamePaused(false);
        }
    });
    if (popUp != nullptr && !body.empty()) {
        if (engine::Text* text = popUp->m_bodyText.Get()) {
            text->SetText(body);
        }
    }
    return popUp;
}

void PopUpQuit::OnStayPressed() {
    Close();
}

void PopUpQuit::OnLeavePressed() {
    // m_leaving is never reset, so repeated presses log and request the quit only once.
    if (m_leaving) {
        return;
    }
    m_leaving = true;
    engine::Log::Message("Leaving the game");
    if (engine::World* world = engine::World::Current()) {
        world->RequestQuit();
    }
}
