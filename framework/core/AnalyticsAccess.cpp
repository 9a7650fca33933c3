#include "framework/core/AnalyticsAccess.h"

namespace ZBCore {

// The event sender and the record manager attach here as they are written; until then their pointers
// can only be null and every operation does nothing.

AnalyticsAccess::AnalyticsAccess(ZBAnalytics::Analytics::AnalyticsHandler* analyticsHandler,
                                 ZBAnalytics::Analytics::AnalyticsManager* analyticsManager)
    : m_analyticsHandler(analyticsHandler), m_analyticsManager(analyticsManager) {}

void AnalyticsAccess::SendEvent(std::string_view) {}

void AnalyticsAccess::SendEvent(std::string_view, std::string_view, std::string_view) {}

void AnalyticsAccess::SendProgressionEvent(int, int, ZBAnalytics::Analytics::ProgressPhase,
                                           ZBAnalytics::Analytics::ProgressState, int) {}

void AnalyticsAccess::SetPlayerID(std::string_view) {}

void AnalyticsAccess::IncreaseRewardAdOfferedCount() {}

} // namespace ZBCore
