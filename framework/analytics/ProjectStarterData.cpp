/*
 * Parses the server's answer into a fresh ProjectStarterData, keeping the settings as raw JSON
 * objects. Only text that is not a JSON object fails the whole read; a bad or missing member just
 * becomes an empty object.
 */
#include "framework/analytics/ProjectStarterData.h"

namespace ZBAnalytics::Analytics {
namespace {

nlohmann::json ObjectMember(const nlohmann::json& json, const char* name) {
    const auto it = json.find(name);
    return it != json.end() && it->is_object() ? *it : nlohmann::json::object();
}

// When the named member is missing, both lookups run on an empty object and yield empty objects
// too.
PrototypeGenericSettings ReadGeneric(const nlohmann::json& json, const char* name) {
    const nlohmann::json settings = ObjectMember(json, name);
    PrototypeGenericSettings out;
    out.projectSettings = ObjectMember(settings, "projectSettings");
    out.buildSettings = ObjectMember(settings, "buildSettings");
    return out;
}

} // namespace

// The object it is called on serves only as the kind: its own members are neither read nor
// changed.
std::unique_ptr<ServerData> ProjectStarterData::CreateFromJSON(std::string_view jsonString) const {
    // The false argument turns off exceptions, so malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json json = nlohmann::json::parse(jsonString, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return nullptr;
    }
    auto data = std::make_unique<ProjectStarterData>();
    data->cpiSettings = ReadGeneric(json, "cpiSettings");
    data->prototypeSettings = ReadGeneric(json, "prototypeSettings");
    data->desktopToolSettings.values = ObjectMember(json, "desktopToolSettings");
    data->editorToolSettings.values = ObjectMember(json, "editorToolSettings");
    return data;
}

} // namespace ZBAnalytics::Analytics
