/*
 * Keeps one non-owning pointer to the screens; Set replaces it, even with null.
 */
#include "game/screens/GameScreens.h"

namespace {

GameScreens* s_screens = nullptr;

} // namespace

void GameScreens::Set(GameScreens* screens) {
    s_screens = screens;
}

GameScreens* GameScreens::Get() {
    return s_screens;
}
