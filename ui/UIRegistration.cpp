#include "ui/UIRegistration.h"

#include "engine/content/Reflect.h"
#include "ui/BlackFadeTransition.h"
#include "ui/CanvasGroupController.h"
#include "ui/LevelTransition.h"
#include "ui/ShowcaseScreen.h"
#include "ui/UIShowcase.h"

void RegisterUITypes() {
    engine::RegisterComponent<CanvasGroupController>("CanvasGroupController");
    engine::RegisterComponent<LevelTransition>("LevelTransition");
    engine::RegisterComponent<BlackFadeTransition>("BlackFadeTransition");
    engine::RegisterComponent<ShowcaseScreen>("ShowcaseScreen");
    engine::RegisterComponent<UIShowcase>("UIShowcase");
}
