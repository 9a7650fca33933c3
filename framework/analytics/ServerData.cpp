/*
 * Checks that the text is a JSON object and answers with a plain base record, reading no members.
 */
#include "framework/analytics/ServerData.h"

#include <nlohmann/json.hpp>

namespace ZBAnalytics::Analytics {

std::unique_ptr<ServerData> ServerData::CreateFromJSON(std::string_view jsonString) const {
    // Passing false turns parse exceptions off, so malformed text comes back as a discarded value,
    // tested below.
    const nlohmann::json json = nlohmann::json::parse(jsonString, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return nullptr;
    }
    return std::make_unique<ServerData>();
}

} // namespace ZBAnalytics::Analytics
