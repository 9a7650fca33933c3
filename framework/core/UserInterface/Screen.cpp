/*
 * Both handlers pop whatever screen is on top of the manager's stack, and do nothing when there is
 * no manager.
 */
#include "framework/core/UserInterface/Screen.h"

#include "framework/core/UserInterface/ScreenManager.h"

namespace ZBUserInterface {

void Screen::OnBackPressed() {
    if (ScreenManager* manager = ScreenManager::Instance()) {
        manager->PopScreen();
    }
}

void Screen::OnBlackClicked() {
    if (ScreenManager* manager = ScreenManager::Instance()) {
        manager->PopScreen();
    }
}

} // namespace ZBUserInterface
