/*
 * Registers the screens, the level-complete tab and the pause and quit pop-ups with the engine,
 * each under a string equal to its class name. The string is separate from the type, so renaming a
 * class does not change the name it is registered under.
 */
#include "ui/UIRegistration.h"

#include "engine/content/Reflect.h"
#include "ui/GameOverScreen.h"
#include "ui/GameScreen.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/LevelSelectScreen.h"
#include "ui/LvlCompleteScreenDisplayTab.h"
#include "ui/PopUpPause.h"
#include "ui/PopUpQuit.h"
#include "ui/StartScreen.h"

void RegisterScreenTypes() {
    engine::RegisterComponent<StartScreen>("StartScreen");
    engine::RegisterComponent<GameScreen>("GameScreen");
    engine::RegisterComponent<LevelCompleteScreen>("LevelCompleteScreen");
    engine::RegisterComponent<LvlCompleteScreenDisplayTab>("LvlCompleteScreenDisplayTab");
    engine::RegisterComponent<GameOverScreen>("GameOverScreen");
    engine::RegisterComponent<LevelSelectScreen>("LevelSelectScreen");
    engine::RegisterComponent<PopUpPause>("PopUpPause");
    engine::RegisterComponent<PopUpQuit>("PopUpQuit");
}
