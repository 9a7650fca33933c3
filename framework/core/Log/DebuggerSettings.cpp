/*
 * Loads, filters, stores and applies the log switches. The authored record and the saved list both
 * pass through KnownOnly, so LoadCurrent yields only names that ParseLogSystem accepts. Loading
 * changes no switch; the list has to be given to Apply for that. Save stores the list as given,
 * and unknown names in it are dropped at the next load.
 */
#include "framework/core/Log/DebuggerSettings.h"

#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "framework/core/CoreAccess.h"
#include "framework/core/Log/Debugger.h"
#include "framework/core/SaveData/SaveDataLists.h"
#include "framework/core/Umbrella.h"

namespace ZBCore {

void to_json(nlohmann::json& j, const DebuggerSetting& setting) {
    j = nlohmann::json{{"system", setting.system}, {"enabled", setting.enabled}};
}

void from_json(const nlohmann::json& j, DebuggerSetting& setting) {
    // Both at and get throw when a key is missing or holds the wrong type, so a damaged entry is
    // not quietly read as a default.
    setting.system = j.at("system").get<std::string>();
    setting.enabled = j.at("enabled").get<bool>();
}

std::vector<DebuggerSetting> DebuggerSettings::KnownOnly(std::vector<DebuggerSetting> settings, const char* where) {
    std::vector<DebuggerSetting> known;
    known.reserve(settings.size());
    // The list was taken by value, so kept entries can be moved out of it. Their order and any
    // duplicates are preserved.
    for (DebuggerSetting& s : settings) {
        if (ParseLogSystem(s.system).has_value()) {
            known.push_back(std::move(s));
        } else {
            engine::Log::Warning(fmt::format(
                "Debugger settings: '{}' in {} is no system of this build; the setting is ignored", s.system, where));
        }
    }
    return known;
}

std::vector<DebuggerSetting> DebuggerSettings::LoadDefaults() {
    const auto file = engine::Resources::ContentRoot() / "resources" / (std::string(RESOURCE_PATH) + ".json");
    std::error_code ec;
    // Looked for first, since a build may ship no defaults. With the error_code overload a failed
    // check counts as absent instead of throwing.
    if (!std::filesystem::exists(file, ec)) {
        return {};
    }
    const auto* defaults = engine::Resources::Load<DebuggerSettings>(RESOURCE_PATH);
    return defaults != nullptr ? KnownOnly(defaults->m_settings, RESOURCE_PATH) : std::vector<DebuggerSetting>{};
}

std::vector<DebuggerSetting> DebuggerSettings::LoadSaved() {
    CoreAccess* core = Umbrella::Instance().Core();
    if (core == nullptr) {
        return {};
    }
    return KnownOnly(core->GetList<DebuggerSetting>(SAVE_KEY), "the saved \"debugger_settings\"");
}

std::vector<DebuggerSetting> DebuggerSettings::LoadCurrent() {
    std::vector<DebuggerSetting> saved = LoadSaved();
    // The saved list replaces the defaults whole, with no merging. One that holds only unknown
    // names is empty after KnownOnly, so the defaults are used then too.
    return saved.empty() ? LoadDefaults() : saved;
}

void DebuggerSettings::Save(const std::vector<DebuggerSetting>& settings) {
    CoreAccess* core = Umbrella::Instance().Core();
    if (core == nullptr) {
        return;
    }
    core->SetList<DebuggerSetting>(SAVE_KEY, settings);
    core->SaveBucketData();
}

void DebuggerSettings::Apply(const std::vector<DebuggerSetting>& settings) {
    // Applied in order, so the last of two entries for one system wins. Systems not listed keep
    // their present switch.
    for (const DebuggerSetting& s : settings) {
        if (const auto system = ParseLogSystem(s.system)) {
            Debugger::SetLoggingEnabled(s.enabled, *system);
        }
    }
}

} // namespace ZBCore
