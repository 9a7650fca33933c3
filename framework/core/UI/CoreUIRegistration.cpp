/*
 * Makes the animator and pop-up components known to the engine under fixed strings, which do not
 * follow a rename of the C++ class.
 */
#include "framework/core/CoreRegistration.h"

#include "engine/content/Reflect.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/UI/PopUpInfo.h"
#include "framework/core/UI/UIAnimator.h"

namespace ZBCore {

void RegisterCoreUITypes() {
    engine::RegisterComponent<UI::UIAnimator>("ZBCore::UI::UIAnimator");
    engine::RegisterComponent<UI::PopUpBase>("ZBCore::UI::PopUpBase");
    engine::RegisterComponent<UI::PopUpInfo>("ZBCore::UI::PopUpInfo");
}

} // namespace ZBCore
