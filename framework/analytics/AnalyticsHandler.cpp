/*
 * Passes events and session calls on to a list of providers. Event calls test the enabled switch
 * and then go through EachProvider, which contains what a provider throws; the SendEvent forms
 * with parameters first build a filtered map and end in LogEvent. Named, error and timed events
 * also ask each provider's CanSendEvent, while progression and ad events go to every provider
 * without that test. The switch covers events only, so the user id and session calls reach the
 * providers even while it is off.
 */
#include "framework/analytics/AnalyticsHandler.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/analytics/AnalyticDebugProvider.h"
#include "framework/analytics/FacebookProvider.h"
#include "framework/analytics/GAProvider.h"

namespace ZBAnalytics::Analytics {

AnalyticsHandler::AnalyticsHandler() = default;
AnalyticsHandler::~AnalyticsHandler() = default;

// Callers that honour CanSendEvent test it inside `call`, so an exception from the test is
// contained as well. `call` must not register a provider, because growing the vector would
// invalidate this loop.
template <class Call> void AnalyticsHandler::EachProvider(Call call) {
    for (const auto& provider : s_providersList) {
        try {
            call(*provider);
        } catch (...) {
            // A provider's failure is its own; the others still get the event.
        }
    }
}

void AnalyticsHandler::Initialize(const std::string& userId) {
    // The old providers are flushed before clear() destroys them. On a first call with an empty
    // list this does nothing.
    for (const auto& provider : s_providersList) {
        provider->FlushSession();
    }
    s_providersList.clear();
    RegisterProvider(std::make_unique<GAProvider>());
    RegisterProvider(std::make_unique<FacebookProvider>());
    RegisterProvider(std::make_unique<AnalyticDebugProvider>());
    // The id is handed out before the sessions start, so each provider has it when its
    // StartSession runs.
    SetUserId(userId);
    StartSession();
}

void AnalyticsHandler::RegisterProvider(std::unique_ptr<Provider> provider) {
    // Nulls are kept out of the list, so the loops can dereference each entry unchecked. A
    // provider added after Initialize gets no user id or session start from here; the caller has
    // to see to both.
    if (provider != nullptr) {
        s_providersList.push_back(std::move(provider));
    }
}

void AnalyticsHandler::SetUserId(const std::string& userId) {
    for (const auto& provider : s_providersList) {
        provider->SetUserId(userId);
    }
}

void AnalyticsHandler::StartSession() {
    for (const auto& provider : s_providersList) {
        provider->StartSession();
    }
}

void AnalyticsHandler::FlushSession() {
    for (const auto& provider : s_providersList) {
        provider->FlushSession();
    }
}

void AnalyticsHandler::DoOnApplicationPause(bool paused) {
    // Coming back from the background does nothing here; the sessions are not started again.
    if (paused) {
        FlushSession();
    }
}

void AnalyticsHandler::DoOnApplicationQuit() {
    FlushSession();
}

// `parameters` may be null, which is how an event without any is sent. The map goes on as it is:
// filtering happens in the SendEvent forms, so a direct caller has to filter its own text values.
void AnalyticsHandler::LogEvent(const std::string& eventName, const ParamMap* parameters) {
    if (!s_enabled) {
        return;
    }
    EachProvider([&](Provider& provider) {
        if (provider.CanSendEvent(eventName)) {
            provider.LogEventInternal(eventName, parameters);
        }
    });
}

void AnalyticsHandler::SendEvent(const std::string& eventName) {
    LogEvent(eventName, nullptr);
}

void AnalyticsHandler::SendEventValue(const std::string& eventName, const std::string& paramName,
                                      const ParamValue& paramVal) {
    // Boxing happened at the call and a one-member map cannot clash, so nothing here can fail.
    ParamMap parameters;
    // Only the value is filtered; the parameter name goes out as given.
    parameters.Set(paramName, Filter(paramVal));
    LogEvent(eventName, &parameters);
}

void AnalyticsHandler::SendEvent(const std::string& eventName, const std::vector<Param>& moreParams) {
    ParamMap parameters;
    parameters.Reserve(moreParams.size());
    for (const Param& param : moreParams) {
        // A repeated name discards the whole event, not just the second value. The check comes
        // before LogEvent tests the switch, so the error is logged even while events are off.
        if (parameters.Contains(param.name)) {
            engine::Log::Error(fmt::format("Analytic event {} with Param array contained errors. "
                                           "The parameter \"{}\" is given twice.",
                                           eventName, param.name));
            return;
        }
        parameters.Set(param.name, Filter(param.value));
    }
    LogEvent(eventName, &parameters);
}

// For example "world-1/boss fight" becomes "world_1_boss_fight". Numbers and other values that are
// not text come back untouched.
ParamValue AnalyticsHandler::Filter(const ParamValue& param) {
    const std::string* text = param.AsString();
    if (text == nullptr) {
        return param;
    }
    std::string filtered = *text;
    std::replace_if(
        filtered.begin(), filtered.end(), [](char c) { return c == '/' || c == '-' || c == ' '; }, '_');
    return ParamValue(std::move(filtered));
}

void AnalyticsHandler::SendProgressionEvent(int levelNumber, int stageNumber, ProgressPhase progressPhase,
                                            ProgressState progressState, int score) {
    if (!s_enabled) {
        return;
    }
    // There is no event name to test here, so every provider gets the call, and a score of −1 is
    // passed on unchanged.
    EachProvider([&](Provider& provider) {
        provider.SendProgressionEvent(levelNumber, stageNumber, progressPhase, progressState, score);
    });
}

void AnalyticsHandler::LogErrorEvent(const std::string& eventName, const std::string& description) {
    if (!s_enabled) {
        return;
    }
    EachProvider([&](Provider& provider) {
        if (provider.CanSendEvent(eventName)) {
            // The description is passed on as written, without Filter.
            provider.LogErrorEventInternal(eventName, description);
        }
    });
}

void AnalyticsHandler::StartTimeEvent(const std::string& eventName, const ParamMap* parameters) {
    if (!s_enabled) {
        return;
    }
    EachProvider([&](Provider& provider) {
        if (provider.CanSendEvent(eventName)) {
            provider.StartTimedEventInternal(eventName, parameters);
        }
    });
}

// A timed event is matched by name alone, so the name has to equal the one given to
// StartTimeEvent; the parameters are not passed on.
void AnalyticsHandler::StopTimedEvent(const std::string& eventName, const ParamMap*) {
    if (!s_enabled) {
        return;
    }
    EachProvider([&](Provider& provider) {
        if (provider.CanSendEvent(eventName)) {
            provider.StopTimedEventInternal(eventName);
        }
    });
}

void AnalyticsHandler::SendAdEvent(const std::string& eventName) {
    if (!s_enabled) {
        return;
    }
    // CanSendEvent is not asked here; each provider's LogAdEvent receives the name directly.
    EachProvider([&](Provider& provider) { provider.LogAdEvent(eventName); });
}

bool AnalyticsHandler::DoesListContainsProvider(const std::vector<std::string>& list, const std::string& name) {
    // Case counts, so "ga" does not match "GA"; an empty list contains nothing.
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace ZBAnalytics::Analytics
