#pragma once
// The pause pop-up of the game screens (Back or Escape): the game stands still while it is open.
// RESUME (or Back, or closing it) lets the game run again; SETTINGS opens the settings over it; QUIT
// asks for the leave confirmation in its place, the game staying paused until that one answers.

#include "framework/core/UI/PopUpBase.h"

class PopUpPause : public ZBCore::UI::PopUpBase {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpPause";
    static constexpr float MUSIC_WHILE_PAUSED = 0.35f; // of the music channel's volume

    static void Reflect(auto& t) {
        t.template Base<ZBCore::UI::PopUpBase>()
            .Method("OnResumePressed", &PopUpPause::OnResumePressed)
            .Method("OnSettingsPressed", &PopUpPause::OnSettingsPressed)
            .Method("OnQuitPressed", &PopUpPause::OnQuitPressed);
    }

    // Pauses the game and opens the pop-up; null (and no pause) when it cannot open.
    static PopUpPause* Open();

    // Game time stands still (or runs again) and the music steps back (or up).
    static void SetGamePaused(bool paused);

    void OnResumePressed();
    void OnSettingsPressed();
    void OnQuitPressed();

private:
    bool m_toQuit = false; // closing hands the pause over to the leave confirmation
};
