#pragma once
// The game's full-screen pages by name: each ScreenID maps to the resource path of its template, and
// the calls forward to the screen manager, which stacks, creates and destroys them. Static only.

#include <cstdint>
#include <string>

#include "framework/core/UserInterface/Screen.h"

struct GameScreenManager {
    enum class ScreenID : int32_t {
        NONE = 0,
        START_SCREEN = 1,
        GAME_SCREEN = 2,
        LEVEL_COMPLETE = 3,
        GAME_OVER = 4,
        LEVEL_SELECT = 5,
    };

    // The template path of `screen` ("NONE" for NONE and for values outside the table).
    static std::string GetScreenDir(ScreenID screen);
    // Each returns the new screen, or null when there is no template, or no root canvas (then the game
    // runs without screens and nothing is logged).
    static ZBUserInterface::Screen* PushScreen(ScreenID screen, bool pushBehind);
    static ZBUserInterface::Screen* ReplaceScreen(ScreenID screen, bool pushBehind);
    static void PopScreen();
    // Hands the game these pages (GameScreens): the start screen and the level-complete report.
    static void Install();
};
