#pragma once
// The page of the UI showcase scene: buttons that open the information pop-up and play the level
// transition and the black fade (the settings button carries its own SettingsButton). Each step is
// logged, so a headless run can be checked from its log.

#include "framework/core/UserInterface/Screen.h"

class ShowcaseScreen : public ZBUserInterface::Screen {
public:
    static constexpr const char* INFO_TEXT =
        "Cars you stop are checked on the laptop. Let them go, fine them or arrest them!";

    static void Reflect(auto& t) {
        t.template Base<ZBUserInterface::Screen>()
            .Method("OnInfoPressed", &ShowcaseScreen::OnInfoPressed)
            .Method("OnLevelTransitionPressed", &ShowcaseScreen::OnLevelTransitionPressed)
            .Method("OnBlackFadePressed", &ShowcaseScreen::OnBlackFadePressed);
    }

    void OnInfoPressed();
    // Covers the view with the level wipe, then uncovers it.
    void OnLevelTransitionPressed();
    void OnBlackFadePressed();
};
