/*
 * Filters events by name before handing them to a provider's own sending code. LogEvent and
 * LogAdEvent both ask CanSendEvent, then call the matching virtual method; calling an Internal
 * method directly skips the lists.
 */
#include "framework/analytics/Provider.h"

#include "framework/analytics/AnalyticsHandler.h"

namespace ZBAnalytics::Analytics {

bool Provider::IsEventOnWhiteList(const std::string& eventName) const {
    return m_whiteList && AnalyticsHandler::DoesListContainsProvider(*m_whiteList, eventName);
}

bool Provider::IsEventOnBlackList(const std::string& eventName) const {
    return m_blackList && AnalyticsHandler::DoesListContainsProvider(*m_blackList, eventName);
}

// A list that is not set puts no limit on names. With "a" and "b" allowed and "b" denied, only "a"
// passes, since the deny list wins.
bool Provider::CanSendEvent(const std::string& eventName) const {
    return (!m_whiteList || IsEventOnWhiteList(eventName)) && (!m_blackList || !IsEventOnBlackList(eventName));
}

void Provider::LogEvent(const std::string& eventName, const ParamMap* parameters) {
    if (CanSendEvent(eventName)) {
        LogEventInternal(eventName, parameters);
    }
}

void Provider::LogAdEvent(const std::string& eventName) {
    if (CanSendEvent(eventName)) {
        LogAdEventInternal(eventName);
    }
}

// Progression reports carry no event name, so the lists are not consulted; a provider without such
// reports inherits this empty body.
void Provider::SendProgressionEvent(int, int, ProgressPhase, ProgressState, int) {}

// The game sends no error or timed events; providers that have nothing to do with them ignore them.
void Provider::LogErrorEventInternal(const std::string&, const std::string&) {}
void Provider::StartTimedEventInternal(const std::string&, const ParamMap*) {}
void Provider::StopTimedEventInternal(const std::string&) {}

} // namespace ZBAnalytics::Analytics
