/*
 * Registers the UI component types with the engine, partly here and partly through the screen, HUD
 * and progression showcase functions, then installs the game screen manager as the last step.
 */
#include "ui/UIRegistration.h"

#include "engine/content/Reflect.h"
#include "ui/BlackFadeTransition.h"
#include "ui/CanvasGroupController.h"
#include "ui/FTUEController.h"
#include "ui/GameScreenManager.h"
#include "ui/ImageHighlighter.h"
#include "ui/InfinityControls.h"
#include "ui/LevelTransition.h"
#include "ui/ProgressionShowcase/ProgressionShowcaseRegistration.h"
#include "ui/ScreenFlowPreview.h"
#include "ui/ShowcaseScreen.h"
#include "ui/SwipeDetector.h"
#include "ui/UIShowcase.h"
#include "ui/WalletCounter.h"

// Each name is a string passed beside the type, so renaming a class leaves its registered name as
// it was. A new component needs its own call here or in one of the grouped functions.
void RegisterUITypes() {
    engine::RegisterComponent<CanvasGroupController>("CanvasGroupController");
    engine::RegisterComponent<LevelTransition>("LevelTransition");
    engine::RegisterComponent<BlackFadeTransition>("BlackFadeTransition");
    engine::RegisterComponent<ShowcaseScreen>("ShowcaseScreen");
    engine::RegisterComponent<UIShowcase>("UIShowcase");
    RegisterScreenTypes();
    RegisterHudTypes();
    RegisterProgressionShowcaseTypes();
    engine::RegisterComponent<FTUEController>("FTUEController");
    engine::RegisterComponent<ImageHighlighter>("ImageHighlighter");
    // Input helpers that content may place; the game itself does not.
    engine::RegisterComponent<InfinityControls>("InfinityControls");
    engine::RegisterComponent<SwipeDetector>("SwipeDetector");
    engine::RegisterComponent<ScreenFlowPreview>("ScreenFlowPreview");

    GameScreenManager::Install();
}
