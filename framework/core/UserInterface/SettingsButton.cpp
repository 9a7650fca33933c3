/*
 * OnPress passes the pop-up's type and its prefab path to PopUpBase::ShowPopup.
 */
#include "framework/core/UserInterface/SettingsButton.h"

#include "framework/core/UserInterface/PopUpSettings.h"

namespace ZBUserInterface {

void SettingsButton::OnPress() {
    ZBCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME);
}

} // namespace ZBUserInterface
