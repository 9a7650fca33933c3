#pragma once
// The core log's switches as settings: one per system, its name and whether its messages are kept. The
// defaults are authored ("DebuggerSettings/DebuggerSettings"); the player's copy is saved through the
// save store as a list under "debugger_settings" ({"savedList":[{"system":"AUDIO","enabled":false},...]}).
// Names this build does not know are dropped with a warning, never guessed at.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Record.h"

namespace ZBCore {

struct DebuggerSetting {
    std::string system; // a LogSystem name: "AUDIO"
    bool enabled = true;

    static void Reflect(auto& t) {
        t.Field("system", &DebuggerSetting::system).Field("enabled", &DebuggerSetting::enabled);
    }
    friend bool operator==(const DebuggerSetting&, const DebuggerSetting&) = default;
};

// The saved form of one setting (the save store's list holder writes these).
void to_json(nlohmann::json& j, const DebuggerSetting& setting);
void from_json(const nlohmann::json& j, DebuggerSetting& setting);

class DebuggerSettings : public engine::Record {
public:
    static constexpr const char* RESOURCE_PATH = "DebuggerSettings/DebuggerSettings";
    static constexpr const char* SAVE_KEY = "debugger_settings";

    static void Reflect(auto& t) { t.Field("m_settings", &DebuggerSettings::m_settings); }

    std::vector<DebuggerSetting> m_settings;

    // A copy of the authored defaults; empty when the build ships none (that is no error).
    static std::vector<DebuggerSetting> LoadDefaults();
    // The saved list, without the settings whose system this build does not know (each one warned about).
    static std::vector<DebuggerSetting> LoadSaved();
    // The saved list when it holds any setting, otherwise a copy of the defaults.
    static std::vector<DebuggerSetting> LoadCurrent();
    // Keeps `settings` under "debugger_settings" and writes the save store to disk (one save).
    static void Save(const std::vector<DebuggerSetting>& settings);
    // Switches each listed system on or off; names that are no system are skipped.
    static void Apply(const std::vector<DebuggerSetting>& settings);
    // Drops settings whose system this build does not know, with one warning each naming `where`.
    static std::vector<DebuggerSetting> KnownOnly(std::vector<DebuggerSetting> settings, const char* where);
};

} // namespace ZBCore
