#pragma once
// The social-network SDK's provider ("Facebook"): logs app events (with their parameters) once the
// SDK is initialised, and drops them silently before.

#include "framework/analytics/Provider.h"

namespace ZBAnalytics::Analytics {

class FacebookProvider : public Provider {
public:
    static constexpr const char* NAME = "Facebook";

    // Initialises the SDK with FBInitCallback.
    FacebookProvider();
    // Sends the app-activation notice when the SDK reports itself initialised.
    static void FBInitCallback();

    void LogAdEventInternal(const std::string& eventName) override;
    void LogEventInternal(const std::string& eventName, const ParamMap* parameters) override;
};

} // namespace ZBAnalytics::Analytics
