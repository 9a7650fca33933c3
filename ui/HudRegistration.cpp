/*
 * Ties ten HUD component classes to the names the engine knows them by, with one
 * engine::RegisterComponent call for each type inside RegisterHudTypes. The class is the template
 * argument and the name a separate string literal, so renaming a class leaves its registered name
 * as it was until the string is edited too.
 */
#include "ui/UIRegistration.h"

#include "engine/content/Reflect.h"
#include "ui/EmojiUI.h"
#include "ui/FaceCameraUI.h"
#include "ui/InvestigationUI.h"
#include "ui/LaptopCanvas.h"
#include "ui/OnScreenIndicators.h"
#include "ui/ProgressBarUI.h"
#include "ui/SpeedDisplay.h"
#include "ui/TargetCarUI.h"
#include "ui/UIFollowWorldSpaceObject.h"
#include "ui/WalletCounter.h"

void RegisterHudTypes() {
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
}
