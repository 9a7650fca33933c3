#pragma once
// The calls the analytics SDK's provider makes. That SDK has no desktop counterpart: this desktop
// side writes each call to the log at debug level and keeps it (the newest MAX_CALLS) so that tests
// and the debug menu can see what a phone build would have reported.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace ZBAnalytics::Analytics {

class ProgressionSdk {
public:
    static constexpr size_t MAX_CALLS = 256;
    enum class Status : int32_t { Start = 0, Complete = 1, Fail = 2 };

    struct ProgressionCall {
        Status status = Status::Start;
        std::string progression01;
        std::string progression02;
        std::string progression03;
        std::optional<int> score; // none when the caller had no score
    };

    static void Initialize();
    static bool IsInitialized();
    static void AddProgressionEvent(Status status, const std::string& progression01, const std::string& progression02,
                                    const std::string& progression03, std::optional<int> score);

    static const std::deque<ProgressionCall>& Calls();
    // Forgets the calls and the initialisation.
    static void Reset();
};

} // namespace ZBAnalytics::Analytics
