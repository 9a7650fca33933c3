#pragma once
// The menu's own settings: whether the on-screen menu button shows, hiding the whole interface (for a
// clean shot of the scene), and the main camera's background colour (three presets and any HTML colour:
// "#RGB" to "#RRGGBBAA" or a colour name).

#include <string>

#include "debugmenu/ZorbelDebugPage.h"

namespace ZBDebug::DebugMenu {

class DebugMenuDebugPage : public ZorbelDebugPage {
public:
    // Whether the menu button's visual shows once the menu is toggled; shared by every menu.
    static inline bool s_buttonVisible = true;

    void AddFunctionButtonsToList() override;
    void AddTextStringsToList() override {}

    // The actions, callable from tests and scripts as a click would call them.
    void ToggleButtonVisible();
    // The interface's canvases become invisible and take no pointer; a second call brings them back.
    static void ToggleAllUI();
    // Sets the main camera's background; false without a main camera.
    static bool SetCameraBackground(const engine::Color& color);
    // Parses an HTML colour; a text that is no colour changes nothing.
    static void OnCustomColourEntered(const std::string& text);

private:
    ZorbelDebugButton* m_visibleButton = nullptr; // a child of this page: lives as long as it
};

} // namespace ZBDebug::DebugMenu
