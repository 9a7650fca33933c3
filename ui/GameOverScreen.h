#pragma once
// The page of a lost game; its button (ResetGame) returns to the start screen. Nothing in the game
// shows it today.

#include "framework/core/UserInterface/Screen.h"

class GameOverScreen : public ZBUserInterface::Screen {
public:
    static void Reflect(auto& t) {
        t.template Base<ZBUserInterface::Screen>().Method("ResetGame", &GameOverScreen::ResetGame);
    }

    void ResetGame();
};
