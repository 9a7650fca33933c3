#pragma once
// Base of the typed-record providers: where submitted records go (the poster is the only one).

#include "framework/analytics/Schemas/BaseSchema.h"

namespace ZBAnalytics::Analytics {

class BaseProvider {
public:
    virtual ~BaseProvider() = default;
    virtual void StartSession() = 0;
    // Sends whatever is cached.
    virtual void FlushSession() = 0;
    virtual void LogEventInternal(BaseSchema& record) = 0;
    // While suspended, records are cached until the next flush.
    virtual void AppSuspendHasBegun(bool suspend) { (void)suspend; }
    // The run ends: last chance to deliver, then keep what could not go.
    virtual void DoOnApplicationQuit() {}

    void LogEvent(BaseSchema& record) { LogEventInternal(record); }
    void LogEvent(BaseSchema&& record) { LogEventInternal(record); }
};

} // namespace ZBAnalytics::Analytics
