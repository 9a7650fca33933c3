/*
 * Keeps a working list of per-system log switches and ties it to the page's toggles. Config loads
 * the list, builds the page from it and applies it to the core log. A switched toggle comes back
 * through OnToggleSwitched, which updates the list and the log together. The bulk actions drive
 * the toggles with saving off and write the list once at the end.
 */
#include "debugmenu/pages/DebuggerSettingsDebugPage.h"

#include <algorithm>

#include "debugmenu/elements/ZorbelDebugToggle.h"
#include "engine/ui/GridLayoutGroup.h"
#include "framework/core/Log/Debugger.h"

namespace ZBDebug::DebugMenu {

void DebuggerSettingsDebugPage::Config(const std::string& title) {
    m_defaults = ZBCore::DebuggerSettings::LoadDefaults();
    m_settings = ZBCore::DebuggerSettings::LoadSaved();
    // An empty saved list counts as nothing saved, so the defaults stand in.
    if (m_settings.empty()) {
        m_settings = m_defaults;
    }
    // The list must be loaded by now, because the toggles are made from m_settings.
    ZorbelDebugPage::Config(title);
    ZBCore::DebuggerSettings::Apply(m_settings);
}

void DebuggerSettingsDebugPage::AddFunctionTogglesToList() {
    // Without a toggle prefab the page shows this message alone; the early return leaves out the
    // three buttons too.
    if (!m_debugToggle) {
        SetGridXPosition(1000.0f);
        SetGridYPosition(120.0f);
        ZorbelDebugMenu::DebugTextConfig line;
        line.m_textString = "The current Debug Menu prefab doesn't support toggles. Please install a newer version.";
        line.m_color = engine::Color::Black();
        line.m_fontSize = 40;
        line.m_alignment = engine::TextAnchor::MiddleCenter;
        m_debugText.push_back(line);
        return;
    }
    // Two columns: 46 switches read better side by side.
    SetGridXPosition(227.0f);
    for (const auto& [label, action] :
         std::vector<std::pair<const char*, std::function<void()>>>{{"Enable All", [this] { EnableAll(); }},
                                                                    {"Disable All", [this] { DisableAll(); }},
                                                                    {"Reset Settings", [this] { ResetSettings(); }}}) {
        ZorbelDebugMenu::DebugButtonConfig b;
        b.m_buttonDesc = label;
        b.m_callBack = action;
        b.m_buttonColor = engine::Color::White();
        b.m_textColor = engine::Color::Black();
        m_debugButtons.push_back(b);
    }
    for (const ZBCore::DebuggerSetting& setting : m_settings) {
        ZorbelDebugMenu::DebugToggleConfig t;
        t.m_toggleDesc = setting.system;
        t.m_isOn = setting.enabled;
        t.m_onColor = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
        t.m_offColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        t.m_textColor = engine::Color::Black();
        t.m_callBack = [this](const std::string& name, bool isOn, bool save) { OnToggleSwitched(name, isOn, save); };
        m_debugToggles.push_back(t);
    }
}

void DebuggerSettingsDebugPage::OnToggleSwitched(const std::string& systemName, bool isOn, bool saveToDisk) {
    const auto it = std::find_if(m_settings.begin(), m_settings.end(),
                                 [&](const ZBCore::DebuggerSetting& s) { return s.system == systemName; });
    // The name may have no entry: after a reset the list holds the default systems, while the
    // toggles still come from the earlier list.
    if (it != m_settings.end()) {
        it->enabled = isOn;
    }
    // A name that is no known log system is kept in the list but switches nothing.
    if (const auto system = ZBCore::ParseLogSystem(systemName)) {
        ZBCore::Debugger::SetLoggingEnabled(isOn, *system);
    }
    if (saveToDisk) {
        Save();
    }
}

// Leaves m_settings to the toggles' callback, OnToggleSwitched. The false passed to SetToggle asks
// for no save, so 46 toggles lead to one write.
void DebuggerSettingsDebugPage::SetAll(bool enabled) {
    for (const auto& toggle : m_toggleInstances) {
        // The toggles are held by reference and may be gone, hence the null check.
        if (ZorbelDebugToggle* t = toggle.Get()) {
            t->SetToggle(enabled, false);
        }
    }
    Save();
}

void DebuggerSettingsDebugPage::ResetSettings() {
    // Must come before the loop, which looks up each default in m_settings.
    m_settings = m_defaults;
    // Each toggle takes its own system's default (the saved list may list the systems in another order
    // than the defaults); a system the defaults do not list goes back on.
    for (const auto& toggle : m_toggleInstances) {
        ZorbelDebugToggle* t = toggle.Get();
        if (t == nullptr) {
            continue;
        }
        // The toggle's description doubles as the system name, as set when the toggle was
        // configured.
        const std::string& name = t->description().m_toggleDesc;
        const auto it = std::find_if(m_settings.begin(), m_settings.end(),
                                     [&](const ZBCore::DebuggerSetting& s) { return s.system == name; });
        t->SetToggle(it != m_settings.end() ? it->enabled : true, false);
    }
    Save();
}

void DebuggerSettingsDebugPage::Save() {
    ZBCore::DebuggerSettings::Save(m_settings);
    ++m_savesWritten;
}

} // namespace ZBDebug::DebugMenu
