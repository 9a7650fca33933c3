/*
 * Gives the screen manager its root canvas, then pushes the first page; without a manager it does
 * nothing.
 */
#include "ui/UIShowcase.h"

#include "framework/core/UserInterface/ScreenManager.h"

void UIShowcase::Awake() {
    ZBUserInterface::ScreenManager* screens = ZBUserInterface::ScreenManager::Instance();
    if (screens == nullptr) {
        return;
    }
    screens->SetRootCanvas(m_rootCanvas.Get());
    screens->PushScreen(m_firstScreen, false);
}
