#pragma once
// The typed-record manager: submits closed records at once, holds open records (one per record type,
// or under integer keys) until they are closed or the session is flushed, keeps the analytics session
// id, and sends the install and session records. Records go to every registered record provider (the
// poster). One instance, made by the start-up sequence; main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/analytics/BaseProvider.h"
#include "framework/analytics/Schemas/ClosedSchema.h"
#include "framework/analytics/Schemas/OpenSchema.h"

namespace ZBAnalytics::Analytics {

class AnalyticsManager {
public:
    // A session id survives a pause shorter than this (the previous session ended less than 2 min ago).
    static constexpr int64_t SESSION_RESUME_WINDOW_MS = 120001;

    static inline std::string SESSION_ID;
    static inline int64_t PREVIOUS_SESSION_START_TIME = 0;
    static inline int64_t PREVIOUS_SESSION_END_TIME = 0;

    AnalyticsManager();
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // A session id, the poster, and the install record on the first run. `userId` is not used.
    void Initialize(const std::string& userId = {});
    void RegisterProvider(std::unique_ptr<BaseProvider> provider);
    const std::vector<std::unique_ptr<BaseProvider>>& Providers() const { return m_providersList; }

    // Submits now.
    void AddInstantEvent(ClosedSchema& record) { LogEvent(record); }
    void AddInstantEvent(ClosedSchema&& record) { LogEvent(record); }
    // Holds `record` under its type unless one of that type is held already (then it is dropped).
    void AddOpenEvent(std::shared_ptr<OpenSchema> record);
    // Holds `record` under the next free integer key and returns it (keys are never reused in a run).
    int32_t AddOpenEventWithKey(std::shared_ptr<OpenSchema> record);

    template <class T> std::shared_ptr<T> GetOpenEvent() const {
        const auto it = FindByType(typeid(T));
        return it == m_openSchemas.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
    // The held record of type T; when none, a new T held under its type (it joins the last join id of
    // its key).
    template <class T> std::shared_ptr<T> GetOpenOrJoinEvent() {
        if (std::shared_ptr<T> held = GetOpenEvent<T>()) {
            return held;
        }
        auto made = std::make_shared<T>();
        m_openSchemas.emplace_back(std::type_index(typeid(T)), made);
        return made;
    }
    template <class T> std::shared_ptr<T> GetOpenEventWithKey(int32_t key) const {
        const auto it = m_openKeySchemas.find(key);
        return it == m_openKeySchemas.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
    // The record held under `key` when it is a T; otherwise a new T held under `key` (replacing any).
    template <class T> std::shared_ptr<T> GetOpenOrJoinEventWithKey(int32_t key) {
        if (std::shared_ptr<T> held = GetOpenEventWithKey<T>(key)) {
            return held;
        }
        auto made = std::make_shared<T>();
        m_openKeySchemas[key] = made;
        return made;
    }
    // Submits and forgets the held record, when there is one.
    template <class T> void CloseOpenEvent() { CloseByType(typeid(T)); }
    template <class T> void CloseOpenEventWithKey(int32_t key) { CloseByKey(key); }
    // Submits every held record (by type, then by key) and forgets them.
    void CloseAnyOpenEvents();

    static std::string GetGameSessionID() { return SESSION_ID; }
    void TryGenerateNewSessionID(bool fromPauseEvent);
    void HandleSessionIDEnd();
    void SessionStartEvent();
    void SessionEndEvent();
    void TrySendPlayerInstallEvent();

    // Closes the open records and flushes every provider.
    void FlushSession();
    void AppSuspendHasBegun(bool suspend);
    void DoOnApplicationPause(bool paused);
    // Flushes, then lets each provider finish within its bound.
    void DoOnApplicationQuit();

    // The platform's analytics session number: the epoch milliseconds at which this process first asked.
    static int64_t AppSessionNumber();
    // Number of records held open (by type and by key).
    size_t OpenCount() const { return m_openSchemas.size() + m_openKeySchemas.size(); }

private:
    using TypedRecords = std::vector<std::pair<std::type_index, std::shared_ptr<OpenSchema>>>;

    void LogEvent(BaseSchema& record);
    TypedRecords::const_iterator FindByType(std::type_index type) const;
    void CloseByType(std::type_index type);
    void CloseByKey(int32_t key);

    std::vector<std::unique_ptr<BaseProvider>> m_providersList;
    TypedRecords m_openSchemas; // in the order they were first held
    std::map<int32_t, std::shared_ptr<OpenSchema>> m_openKeySchemas;
    int32_t m_openSchemaKeyIndex = 0;
};

} // namespace ZBAnalytics::Analytics
