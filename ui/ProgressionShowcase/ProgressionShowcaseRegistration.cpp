/*
 * Hands both showcase component types to the engine in one call, with field types that
 * ProgressionShowcase.h only forward-declares, such as Canvas and UpgradeData, included in full
 * here.
 */
#include "ui/ProgressionShowcase/ProgressionShowcaseRegistration.h"

#include "engine/content/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/gameplay/ProgressReward/PrizeBoxKeyCell.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Widgets/TimerWidget.h"
#include "ui/ProgressionShowcase/ProgressionShowcase.h"
#include "ui/ProgressionShowcase/ProgressionShowcaseScreen.h"

void RegisterProgressionShowcaseTypes() {
    engine::RegisterComponent<ProgressionShowcase>("ProgressionShowcase");
    engine::RegisterComponent<ProgressionShowcaseScreen>("ProgressionShowcaseScreen");
}
