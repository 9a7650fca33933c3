#include "ui/UIRegistration.h"

#include "engine/content/Reflect.h"
#include "ui/BlackFadeTransition.h"
#include "ui/CanvasGroupController.h"
#include "ui/EmojiUI.h"
#include "ui/FTUEController.h"
#include "ui/FaceCameraUI.h"
#include "ui/GameOverScreen.h"
#include "ui/GameScreen.h"
#include "ui/GameScreenManager.h"
#include "ui/ImageHighlighter.h"
#include "ui/InfinityControls.h"
#include "ui/InvestigationUI.h"
#include "ui/LaptopCanvas.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/LevelSelectScreen.h"
#include "ui/LevelTransition.h"
#include "ui/LvlCompleteScreenDisplayTab.h"
#include "ui/OnScreenIndicators.h"
#include "ui/PopUpPause.h"
#include "ui/PopUpQuit.h"
#include "ui/ProgressBarUI.h"
#include "ui/ScreenFlowPreview.h"
#include "ui/ShowcaseScreen.h"
#include "ui/SpeedDisplay.h"
#include "ui/StartScreen.h"
#include "ui/SwipeDetector.h"
#include "ui/TargetCarUI.h"
#include "ui/UIFollowWorldSpaceObject.h"
#include "ui/UIShowcase.h"
#include "ui/WalletCounter.h"

void RegisterUITypes() {
    engine::RegisterComponent<CanvasGroupController>("CanvasGroupController");
    engine::RegisterComponent<LevelTransition>("LevelTransition");
    engine::RegisterComponent<BlackFadeTransition>("BlackFadeTransition");
    engine::RegisterComponent<ShowcaseScreen>("ShowcaseScreen");
    engine::RegisterComponent<UIShowcase>("UIShowcase");

    engine::RegisterComponent<StartScreen>("StartScreen");
    engine::RegisterComponent<GameScreen>("GameScreen");
    engine::RegisterComponent<LevelCompleteScreen>("LevelCompleteScreen");
    engine::RegisterComponent<LvlCompleteScreenDisplayTab>("LvlCompleteScreenDisplayTab");
    engine::RegisterComponent<GameOverScreen>("GameOverScreen");
    engine::RegisterComponent<LevelSelectScreen>("LevelSelectScreen");

    engine::RegisterComponent<InvestigationUI>("InvestigationUI");
    engine::RegisterComponent<LaptopCanvas>("LaptopCanvas");
    engine::RegisterComponent<EmojiUI>("EmojiUI");

    engine::RegisterComponent<ProgressBarUI>("ProgressBarUI");
    engine::RegisterComponent<SpeedDisplay>("SpeedDisplay");
    engine::RegisterComponent<TargetCarUI>("TargetCarUI");
    engine::RegisterComponent<UIFollowWorldSpaceObject>("UIFollowWorldSpaceObject");
    engine::RegisterComponent<FaceCameraUI>("FaceCameraUI");
    engine::RegisterComponent<OnScreenIndicators>("OnScreenIndicators");
    engine::RegisterComponent<WalletCounter>("WalletCounter");

    engine::RegisterComponent<PopUpPause>("PopUpPause");
    engine::RegisterComponent<PopUpQuit>("PopUpQuit");

    engine::RegisterComponent<FTUEController>("FTUEController");
    engine::RegisterComponent<ImageHighlighter>("ImageHighlighter");
    // Input helpers that content may place; the game itself does not.
    engine::RegisterComponent<InfinityControls>("InfinityControls");
    engine::RegisterComponent<SwipeDetector>("SwipeDetector");

    engine::RegisterComponent<ScreenFlowPreview>("ScreenFlowPreview");

    GameScreenManager::Install();
}
