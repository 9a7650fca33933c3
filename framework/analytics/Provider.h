#pragma once
// Base of the event sender's providers (an analytics SDK, a social-network SDK, the on-screen list).
// Each can be limited by an allow list and a deny list of event names, compared exactly.

#include <optional>
#include <string>
#include <vector>

#include "framework/analytics/Param.h"
#include "framework/core/ProgressTypes.h"

namespace ZBAnalytics::Analytics {

class Provider {
public:
    using NameList = std::vector<std::string>;

    virtual ~Provider() = default;

    const std::string& GetName() const { return m_providerName; }
    // No allow list or the name on it, and no deny list or the name not on it.
    bool CanSendEvent(const std::string& eventName) const;
    bool IsEventOnWhiteList(const std::string& eventName) const;
    bool IsEventOnBlackList(const std::string& eventName) const;
    void SetWhiteList(std::optional<NameList> list) { m_whiteList = std::move(list); }
    void SetBlackList(std::optional<NameList> list) { m_blackList = std::move(list); }
    // Does nothing: the lists stay as set.
    void ClearLists() {}
    // The internal operation, when CanSendEvent allows the name. `parameters` may be null.
    void LogEvent(const std::string& eventName, const ParamMap* parameters);
    void LogAdEvent(const std::string& eventName);

    virtual void StartSession() {}
    virtual void FlushSession() {}
    virtual void SendProgressionEvent(int levelNumber, int stageNumber, ProgressPhase progressPhase,
                                      ProgressState progressState, int score);
    virtual void LogAdEventInternal(const std::string& eventName) { (void)eventName; }
    virtual void LogEventInternal(const std::string& eventName, const ParamMap* parameters) = 0;
    virtual void LogErrorEventInternal(const std::string& eventName, const std::string& errorDescription);
    virtual void StartTimedEventInternal(const std::string& eventName, const ParamMap* parameters);
    virtual void StopTimedEventInternal(const std::string& eventName);
    // Kept; no provider reads it.
    virtual void SetUserId(const std::string& userId) { m_userId = userId; }

protected:
    explicit Provider(std::string providerName) : m_providerName(std::move(providerName)) {}

    std::string m_providerName;
    std::string m_userId;
    std::optional<NameList> m_whiteList;
    std::optional<NameList> m_blackList;
};

} // namespace ZBAnalytics::Analytics
