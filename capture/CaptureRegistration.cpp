/*
 * Ties each capture component class to the string it is registered under. The string is a separate
 * argument, so renaming a class does not change the name it is registered by.
 */
#include "capture/CaptureRegistration.h"

#include "capture/CPIAnimationPlayer.h"
#include "capture/CPICanvas.h"
#include "capture/CPICompletedEvent.h"
#include "capture/CPIFTUE.h"
#include "capture/CPILevelCompleteScreen.h"
#include "engine/content/Reflect.h"
#include "framework/core/UI/UIAnimator.h"

void RegisterCaptureTypes() {
    engine::RegisterComponent<CPIAnimationPlayer>("CPIAnimationPlayer");
    engine::RegisterComponent<CPICompletedEvent>("CPICompletedEvent");
    engine::RegisterComponent<CPICanvas>("CPICanvas");
    engine::RegisterComponent<CPIFTUE>("CPIFTUE");
    engine::RegisterComponent<CPILevelCompleteScreen>("CPILevelCompleteScreen");
}
