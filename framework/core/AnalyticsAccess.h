#pragma once
// The hub's door to analytics: the event sender and the typed-record manager. The send operations do
// nothing while the sender is absent. Pointers are borrowed from the start-up sequence.

#include <string_view>

#include "framework/core/CoreServicesFwd.h"
#include "framework/core/ProgressTypes.h"

namespace ZBCore {

class AnalyticsAccess {
public:
    AnalyticsAccess(ZBAnalytics::Analytics::AnalyticsHandler* analyticsHandler,
                    ZBAnalytics::Analytics::AnalyticsManager* analyticsManager);

    void SendEvent(std::string_view eventName);
    void SendEvent(std::string_view eventName, std::string_view paramName, std::string_view paramVal);
    void SendProgressionEvent(int levelNumber, int stageNumber, ZBAnalytics::Analytics::ProgressPhase progressPhase,
                              ZBAnalytics::Analytics::ProgressState progressState, int score = -1);
    void SetPlayerID(std::string_view playerID);
    // Counts one rewarded-advert offer on the open offer record; nothing without the record manager.
    void IncreaseRewardAdOfferedCount();

    ZBAnalytics::Analytics::AnalyticsHandler* GetAnalyticsHandler() const { return m_analyticsHandler; }
    ZBAnalytics::Analytics::AnalyticsManager* GetAnalyticsManager() const { return m_analyticsManager; }

private:
    ZBAnalytics::Analytics::AnalyticsHandler* m_analyticsHandler = nullptr;
    ZBAnalytics::Analytics::AnalyticsManager* m_analyticsManager = nullptr;
};

} // namespace ZBCore
