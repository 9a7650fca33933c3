#pragma once
// The calls the social-network SDK's provider makes (initialise with a callback, app activation, app
// events). That SDK has no desktop counterpart: this desktop side is initialised at once, writes each
// call to the log at debug level and keeps it (the newest MAX_CALLS) for tests and the debug menu.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/analytics/Param.h"

namespace ZBAnalytics::Analytics {

class SocialSdk {
public:
    static constexpr size_t MAX_CALLS = 256;

    struct AppEvent {
        std::string name;
        std::optional<float> valueToSum;
        std::map<std::string, ParamValue> parameters;
        bool activation = false; // the app-activation notice rather than an event
    };

    // Initialises and then runs `completion` (at once on the desktop).
    static void Init(const std::function<void()>& completion);
    static bool IsInitialized();
    static void ActivateApp();
    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const std::map<std::string, ParamValue>& parameters);

    static const std::deque<AppEvent>& Calls();
    // Forgets the calls and the initialisation.
    static void Reset();
};

} // namespace ZBAnalytics::Analytics
