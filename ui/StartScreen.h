#pragma once
// The page before each level: the day number and the weekday the level opens on, and the start
// button (StartGame) that swaps in the game screen and begins the first round's intro. The menu music
// loops while it is up; Back asks whether to leave the game.

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/UserInterface/Screen.h"

class StartScreen : public ZBUserInterface::Screen {
public:
    static void Reflect(auto& t) {
        t.template Base<ZBUserInterface::Screen>()
            .Field("m_dayText", &StartScreen::m_dayText)
            .Field("m_roundText", &StartScreen::m_roundText)
            .Method("StartGame", &StartScreen::StartGame);
    }

    void Start() override;
    void OnDestroy() override;
    // The game screen replaces this one, then the round's mission intro (or the patrol) begins.
    void StartGame();
    // Back: the leave confirmation.
    void OnBackPressed() override;

    engine::Ref<engine::Text> m_dayText;
    engine::Ref<engine::Text> m_roundText;

private:
    void Core_BackPressed();
    bool m_subscribed = false;
};
