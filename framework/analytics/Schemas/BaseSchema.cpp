/*
 * Stamps the common keys on an analytics record, first at creation and again at submission. The
 * constructor runs before any derived one, so the common keys lead the record.
 */
#include "framework/analytics/Schemas/BaseSchema.h"

#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/Schemas/Params.h"
#include "framework/core/Stats/UseStatsManager.h"
#include "framework/core/Utils/VendorID.h"

namespace ZBAnalytics::Analytics {

BaseSchema::BaseSchema(std::string eventName) : m_eventName(std::move(eventName)) {
    const int64_t now = ZBCore::Stats::UseStatsManager::Now();
    // Rounds down for times before 1970 as well: -1 ms gives (-1 - 999) / 1000 = -1, where plain
    // division would give 0.
    const int64_t seconds = now >= 0 ? now / 1000 : (now - 999) / 1000;
    SetDictValue(Params::EVENT_INFO_CREATED, now);
    // The cast matters: SetDictValue silently ignores a value whose type is not exactly the key's.
    SetDictValue(Params::EVENT_INFO_TIMEZONE_OFFSET,
                 static_cast<int32_t>(engine::DeviceInfo::timeZoneOffsetHours(seconds)));
    SetDictValue(Params::APP_SESSION_ID, AnalyticsManager::AppSessionNumber());
    SetDictValue(Params::GAME_SESSION_ID, AnalyticsManager::SESSION_ID);
    SetDictValue(Params::GAME_INFO_ID,
                 std::string(engine::Application::companyName()) + "." + engine::Application::productName());
    SetDictValue(Params::GAME_VENDOR_ID, ZBCore::Utils::VendorID::Get());
}

void BaseSchema::ApplySpecialParams() {
    SetDictValue(Params::EVENT_INFO_TYPE, m_eventName);
    SetDictValue(Params::EVENT_INFO_SUBMITTED, ZBCore::Stats::UseStatsManager::Now());
}

// The call is virtual, so an open record adds its join id here. Submitting again refreshes the
// stamps in place.
ZBCore::SaveData::JsonMap BaseSchema::GetDataHastable() {
    ApplySpecialParams();
    return m_dataDict;
}

} // namespace ZBAnalytics::Analytics
