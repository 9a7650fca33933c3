#pragma once
// The project-starter answer of the build tools' server: settings records that only the build tools
// read. The game keeps each settings object as it arrived (an empty object when missing or not an
// object).

#include <nlohmann/json.hpp>

#include "framework/analytics/ServerData.h"

namespace ZBAnalytics::Analytics {

struct PrototypeGenericSettings {
    nlohmann::json projectSettings = nlohmann::json::object();
    nlohmann::json buildSettings = nlohmann::json::object();
};

struct DesktopToolSettings {
    nlohmann::json values = nlohmann::json::object(); // every member the server sent
};

struct EditorToolSettings {
    nlohmann::json values = nlohmann::json::object();
};

class ProjectStarterData : public ServerData {
public:
    std::unique_ptr<ServerData> CreateFromJSON(std::string_view jsonString) const override;

    PrototypeGenericSettings cpiSettings;
    PrototypeGenericSettings prototypeSettings;
    DesktopToolSettings desktopToolSettings;
    EditorToolSettings editorToolSettings;
};

} // namespace ZBAnalytics::Analytics
