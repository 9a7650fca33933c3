/*
 * Replaces the current page with the start screen when ResetGame is called.
 */
#include "ui/GameOverScreen.h"

#include "ui/GameScreenManager.h"

void GameOverScreen::ResetGame() {
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false);
}
