#pragma once
// Where typed analytics records are posted: `--analytics-endpoint URL` on the command line, else the
// content record "Analytics/AnalyticsSettings" ({"endpoint": ..., "caFile": ...}), else nowhere: with
// no endpoint nothing leaves the machine. Only https:// is accepted, and http:// only to this machine
// (127.0.0.0/8, localhost, [::1]) for a local collector; any other address is refused with an error
// and counts as none. `--analytics-ca FILE` (or "caFile") names a PEM file of certificates to trust
// for a private collector instead of the system's store.

#include <string>
#include <string_view>

#include "engine/content/Record.h"

namespace ZBAnalytics::Analytics {

struct AnalyticsSettingsData : engine::Record {
    static void Reflect(auto& t) {
        t.Field("endpoint", &AnalyticsSettingsData::endpoint).Field("caFile", &AnalyticsSettingsData::caFile);
    }
    std::string endpoint;
    std::string caFile;
};

class AnalyticsSettings {
public:
    static constexpr const char* RESOURCE_PATH = "Analytics/AnalyticsSettings";

    // The command line's values; an empty text leaves that setting to the content.
    static void SetCommandLine(std::string endpoint, std::string caFile);
    // The accepted endpoint, or "" (none set, or refused).
    static std::string Endpoint();
    static std::string CaFile();
    // https://HOST..., or http://LOOPBACK... with a host and nothing unprintable; `why` says what is wrong.
    static bool IsAcceptedEndpoint(std::string_view url, std::string* why = nullptr);
    // "https://host:port" of an address, for logs (never its path or query, which may carry a token).
    static std::string Describe(std::string_view url);
    // Forgets the command line and the content's values.
    static void Reset();
};

} // namespace ZBAnalytics::Analytics
