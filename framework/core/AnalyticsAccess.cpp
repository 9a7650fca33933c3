/*
 * Forwards analytics calls to one of two borrowed services, checking each for null on its own, so
 * one can work while the other is missing. Named events, progression and the player id go to the
 * handler; closed and open records go to the manager. Text arrives as views and is copied into
 * strings for the handler.
 */
#include "framework/core/AnalyticsAccess.h"

#include "framework/analytics/AnalyticsHandler.h"
#include "framework/analytics/Schemas/RewardAdOfferedSchema.h"

namespace ZBCore {

// Stores the pointers without owning them, so both services must outlive their use through this
// object. Either may be null.
AnalyticsAccess::AnalyticsAccess(ZBAnalytics::Analytics::AnalyticsHandler* analyticsHandler,
                                 ZBAnalytics::Analytics::AnalyticsManager* analyticsManager)
    : m_analyticsHandler(analyticsHandler), m_analyticsManager(analyticsManager) {}

void AnalyticsAccess::SendEvent(std::string_view eventName) {
    if (m_analyticsHandler != nullptr) {
        m_analyticsHandler->SendEvent(std::string(eventName));
    }
}

// The single body behind the header's SendEvent template, which first turns the value into a
// ParamValue. Its separate name keeps it out of SendEvent's overload choice.
void AnalyticsAccess::SendEventValue(std::string_view eventName, std::string_view paramName,
                                     const ZBAnalytics::Analytics::ParamValue& paramVal) {
    if (m_analyticsHandler != nullptr) {
        m_analyticsHandler->SendEvent(std::string(eventName), std::string(paramName), paramVal);
    }
}

void AnalyticsAccess::SendEvent(std::string_view eventName,
                                const std::vector<ZBAnalytics::Analytics::Param>& moreParams) {
    if (m_analyticsHandler != nullptr) {
        m_analyticsHandler->SendEvent(std::string(eventName), moreParams);
    }
}

void AnalyticsAccess::SendProgressionEvent(int levelNumber, int stageNumber,
                                           ZBAnalytics::Analytics::ProgressPhase progressPhase,
                                           ZBAnalytics::Analytics::ProgressState progressState, int score) {
    if (m_analyticsHandler != nullptr) {
        m_analyticsHandler->SendProgressionEvent(levelNumber, stageNumber, progressPhase, progressState, score);
    }
}

void AnalyticsAccess::SetPlayerID(std::string_view playerID) {
    if (m_analyticsHandler != nullptr) {
        m_analyticsHandler->SetUserId(std::string(playerID));
    }
}

// The header's overload for temporaries ends here too, because its named parameter counts as an
// lvalue.
void AnalyticsAccess::AddEvent(ZBAnalytics::Analytics::ClosedSchema& record) {
    if (m_analyticsManager != nullptr) {
        m_analyticsManager->AddInstantEvent(record);
    }
}

void AnalyticsAccess::AddEvent(std::shared_ptr<ZBAnalytics::Analytics::OpenSchema> record) {
    if (m_analyticsManager != nullptr) {
        m_analyticsManager->AddOpenEvent(std::move(record));
    }
}

// Keep the returned key: the header's WithKey templates take it to find or close this record. Test
// for −1 before using it.
int32_t AnalyticsAccess::AddEventWithKey(std::shared_ptr<ZBAnalytics::Analytics::OpenSchema> record) {
    return m_analyticsManager != nullptr ? m_analyticsManager->AddOpenEventWithKey(std::move(record)) : -1;
}

// A read, add and write on the shared open record. An unset count reads as 0, so the first offer
// stores 1 and a second on the same record stores 2. Without the manager the pointer is null and
// nothing is counted.
void AnalyticsAccess::IncreaseRewardAdOfferedCount() {
    if (auto offer = GetOrJoinEvent<ZBAnalytics::Analytics::RewardAdOfferedSchema>()) {
        offer->SetOfferedCount(offer->OfferedCount() + 1);
    }
}

} // namespace ZBCore
