/*
 * Forwards app events to the social SDK, and hands it a callback at construction that reports the
 * activation. Both log methods test the SDK's state on each call and queue nothing, so an event
 * logged too early is not sent later.
 */
#include "framework/analytics/FacebookProvider.h"

#include "framework/analytics/SocialSdk.h"

namespace ZBAnalytics::Analytics {

FacebookProvider::FacebookProvider() : Provider(NAME) {
    SocialSdk::Init(&FacebookProvider::FBInitCallback);
}

void FacebookProvider::FBInitCallback() {
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
    }
}

void FacebookProvider::LogAdEventInternal(const std::string& eventName) {
    if (SocialSdk::IsInitialized()) {
        SocialSdk::LogAppEvent(eventName, std::nullopt, {});
    }
}

void FacebookProvider::LogEventInternal(const std::string& eventName, const ParamMap* parameters) {
    if (!SocialSdk::IsInitialized()) {
        return;
    }
    // Null `parameters` means none: the SDK then gets an empty map.
    std::map<std::string, ParamValue> copied;
    if (parameters != nullptr) {
        for (const auto& [key, value] : *parameters) {
            copied.emplace(key, value);
        }
    }
    SocialSdk::LogAppEvent(eventName, std::nullopt, copied);
}

} // namespace ZBAnalytics::Analytics
