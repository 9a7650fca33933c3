#pragma once
// The core log's per-system switches: one toggle per setting (green on, red off) and "Enable All",
// "Disable All" and "Reset Settings". The settings are the saved "debugger_settings" list, or a copy of
// the authored defaults; each change switches the system through the core log, and each action saves
// the list once.

#include <string>
#include <vector>

#include "debugmenu/ZorbelDebugPage.h"
#include "framework/core/Log/DebuggerSettings.h"

namespace ZBDebug::DebugMenu {

class DebuggerSettingsDebugPage : public ZorbelDebugPage {
public:
    // Loads the settings, builds the page, then switches every system as the settings say.
    void Config(const std::string& title) override;
    void AddFunctionTogglesToList() override;
    void AddTextStringsToList() override {}

    // A toggle's action: stores the flag, switches the system, saves when asked to.
    void OnToggleSwitched(const std::string& systemName, bool isOn, bool saveToDisk);
    void EnableAll() { SetAll(true); }
    void DisableAll() { SetAll(false); }
    void ResetSettings();

    const std::vector<ZBCore::DebuggerSetting>& settings() const { return m_settings; }
    // How many times this page wrote the list (tests: one per action, not one per toggle).
    int savesWritten() const { return m_savesWritten; }

private:
    void SetAll(bool enabled);
    void Save();

    std::vector<ZBCore::DebuggerSetting> m_defaults;
    std::vector<ZBCore::DebuggerSetting> m_settings;
    int m_savesWritten = 0;
};

} // namespace ZBDebug::DebugMenu
