#pragma once
// The event sender: fans named events (with optional parameters) and level-progression events out to
// its providers, in registration order: the analytics SDK ("GA"), the social-network SDK ("Facebook")
// and the on-screen debug list ("Debug"). A provider that throws is skipped; the others still get the
// event. Text parameter values pass Filter ("/", "-" and " " become "_"). One instance, made by the
// start-up sequence; main thread only.

#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/Param.h"
#include "framework/analytics/Provider.h"
#include "framework/core/ProgressTypes.h"

namespace ZBAnalytics::Analytics {

class AnalyticsHandler {
public:
    using Param = Analytics::Param;
    using ProgressState = Analytics::ProgressState;
    using ProgressPhase = Analytics::ProgressPhase;

    AnalyticsHandler();
    ~AnalyticsHandler();
    AnalyticsHandler(const AnalyticsHandler&) = delete;
    AnalyticsHandler& operator=(const AnalyticsHandler&) = delete;

    // Flushes and drops the providers there were, registers the three, hands them the user id and
    // starts their sessions.
    void Initialize(const std::string& userId = {});
    void RegisterProvider(std::unique_ptr<Provider> provider);
    const std::vector<std::unique_ptr<Provider>>& Providers() const { return s_providersList; }
    void SetUserId(const std::string& userId);
    void StartSession();
    void FlushSession();
    void DoOnApplicationPause(bool paused);
    void DoOnApplicationQuit();
    void EnableEvents(bool enabled) { s_enabled = enabled; }
    bool EventsEnabled() const { return s_enabled; }

    void SendEvent(const std::string& eventName);
    template <class V> void SendEvent(const std::string& eventName, const std::string& paramName, const V& paramVal) {
        SendEventValue(eventName, paramName, ToParamValue(paramVal));
    }
    void SendEvent(const std::string& eventName, const std::vector<Param>& moreParams);
    void LogEvent(const std::string& eventName, const ParamMap* parameters);
    // Text with "/", "-" and " " replaced by "_"; any other value unchanged.
    static ParamValue Filter(const ParamValue& param);

    // Callers pass −1 as score when there is none.
    void SendProgressionEvent(int levelNumber, int stageNumber, ProgressPhase progressPhase,
                              ProgressState progressState, int score);

    void LogErrorEvent(const std::string& eventName, const std::string& description);
    void StartTimeEvent(const std::string& eventName, const ParamMap* parameters);
    void StopTimedEvent(const std::string& eventName, const ParamMap* parameters);
    void SendAdEvent(const std::string& eventName);

    // Exact comparison.
    static bool DoesListContainsProvider(const std::vector<std::string>& list, const std::string& name);

private:
    void SendEventValue(const std::string& eventName, const std::string& paramName, const ParamValue& paramVal);
    // Runs `call` on each provider (those whose lists allow `eventName`, when one is given), dropping
    // what a provider throws.
    template <class Call> void EachProvider(Call call);

    std::vector<std::unique_ptr<Provider>> s_providersList;
    bool s_enabled = true;
};

} // namespace ZBAnalytics::Analytics
