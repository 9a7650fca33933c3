#pragma once
// The hub's door to analytics: named and progression events go to the event sender, typed records to
// the record manager. Like every hub access it does nothing (and answers null or −1) while its
// service is missing. Pointers are borrowed from the start-up sequence.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/Param.h"
#include "framework/core/CoreServicesFwd.h"
#include "framework/core/ProgressTypes.h"

namespace ZBCore {

class AnalyticsAccess {
public:
    AnalyticsAccess(ZBAnalytics::Analytics::AnalyticsHandler* analyticsHandler,
                    ZBAnalytics::Analytics::AnalyticsManager* analyticsManager);

    // Named events (the event sender). The value may be any number, bool or text.
    void SendEvent(std::string_view eventName);
    template <class V> void SendEvent(std::string_view eventName, std::string_view paramName, const V& paramVal) {
        SendEventValue(eventName, paramName, ZBAnalytics::Analytics::ToParamValue(paramVal));
    }
    void SendEvent(std::string_view eventName, const std::vector<ZBAnalytics::Analytics::Param>& moreParams);
    void SendProgressionEvent(int levelNumber, int stageNumber, ZBAnalytics::Analytics::ProgressPhase progressPhase,
                              ZBAnalytics::Analytics::ProgressState progressState, int score = -1);
    void SetPlayerID(std::string_view playerID);

    // Typed records (the record manager).
    void AddEvent(ZBAnalytics::Analytics::ClosedSchema& record);
    void AddEvent(ZBAnalytics::Analytics::ClosedSchema&& record) { AddEvent(record); }
    void AddEvent(std::shared_ptr<ZBAnalytics::Analytics::OpenSchema> record);
    // The record's key, or −1 without the record manager.
    int32_t AddEventWithKey(std::shared_ptr<ZBAnalytics::Analytics::OpenSchema> record);
    template <class T> std::shared_ptr<T> GetOrJoinEvent() {
        return m_analyticsManager != nullptr ? m_analyticsManager->GetOpenOrJoinEvent<T>() : nullptr;
    }
    template <class T> std::shared_ptr<T> GetOrJoinEventWithKey(int32_t key) {
        return m_analyticsManager != nullptr ? m_analyticsManager->GetOpenOrJoinEventWithKey<T>(key) : nullptr;
    }
    // The open record held under `key` when it is a T (no record is made).
    template <class T> std::shared_ptr<T> GetEventWithKey(int32_t key) const {
        return m_analyticsManager != nullptr ? m_analyticsManager->GetOpenEventWithKey<T>(key) : nullptr;
    }
    template <class T> void CloseEvent() {
        if (m_analyticsManager != nullptr) {
            m_analyticsManager->CloseOpenEvent<T>();
        }
    }
    template <class T> void CloseEventWithKey(int32_t key) {
        if (m_analyticsManager != nullptr) {
            m_analyticsManager->CloseOpenEventWithKey<T>(key);
        }
    }
    // Counts one rewarded-advert offer on the open offer record (joined or made).
    void IncreaseRewardAdOfferedCount();

    ZBAnalytics::Analytics::AnalyticsHandler* GetAnalyticsHandler() const { return m_analyticsHandler; }
    ZBAnalytics::Analytics::AnalyticsManager* GetAnalyticsManager() const { return m_analyticsManager; }

private:
    void SendEventValue(std::string_view eventName, std::string_view paramName,
                        const ZBAnalytics::Analytics::ParamValue& paramVal);

    ZBAnalytics::Analytics::AnalyticsHandler* m_analyticsHandler = nullptr;
    ZBAnalytics::Analytics::AnalyticsManager* m_analyticsManager = nullptr;
};

} // namespace ZBCore
