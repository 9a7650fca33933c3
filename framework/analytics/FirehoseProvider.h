#pragma once
// The poster: sends every submitted record as compact JSON, records placed back to back, form-encoded
// in one POST ("application/x-www-form-urlencoded") to the analytics endpoint. In the foreground each
// record goes at once; while the app is suspended records wait in the cache for the next flush.
//
// Nothing is lost when the network or the collector fails: every record is written to local storage
// before it is posted, and leaves it only when the collector answered 2xx. A failed post (network
// error, timeout, any other status) keeps its records for the next try, which waits 2 s, then 4, 8, …
// up to 5 minutes; a flush (pause, quit) tries at once. One post is in flight at a time, so records
// reach the collector oldest first. At quit the last post gets QUIT_BOUND_MS to finish; what is still
// unconfirmed then stays stored for the next run. With no endpoint nothing is sent or stored.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/analytics/AnalyticProviderLocalStorage.h"
#include "framework/analytics/BaseProvider.h"

namespace engine::net {
class HttpClient;
struct HttpResponse;
} // namespace engine::net

namespace ZBAnalytics::Analytics {

class FirehoseProvider;

// The poster's object ("FirehoseProvider", kept across scene loads): retries due posts each frame.
class FirehoseProviderBehaviour : public engine::Component {
public:
    static void Reflect(auto&) {}
    void Update() override;
    FirehoseProvider* m_provider = nullptr; // cleared by the provider when it goes
};

class FirehoseProvider : public BaseProvider {
public:
    static constexpr const char* OBJECT_NAME = "FirehoseProvider";
    static constexpr size_t PROTO_MAX_CACHE_ENTRY_COUNT = 1;
    static constexpr const char* CONTENT_TYPE = "application/x-www-form-urlencoded";
    static constexpr int32_t MAX_RECORDS_PER_POST = 200;
    // A post's body stays within this many bytes (always at least one record): collectors commonly
    // refuse larger form bodies (cpp-httplib's limit is 8192), and a refused batch would come back for
    // ever. After a 413 answer the next post carries half as many records.
    static constexpr size_t MAX_POST_BYTES = 8000;
    static constexpr int64_t FIRST_RETRY_MS = 2000;
    static constexpr int64_t MAX_RETRY_MS = 300000;
    static constexpr int QUIT_BOUND_MS = 2000;

    using Clock = std::function<int64_t()>; // monotonic milliseconds

    FirehoseProvider();
    ~FirehoseProvider() override;
    FirehoseProvider(const FirehoseProvider&) = delete;
    FirehoseProvider& operator=(const FirehoseProvider&) = delete;

    void StartSession() override {}
    void FlushSession() override;
    void LogEventInternal(BaseSchema& record) override;
    void AppSuspendHasBegun(bool suspend) override { m_suspendHasBegun = suspend; }
    void DoOnApplicationQuit() override;

    std::string GetAPIEndPoint() const;
    void CacheEvent(BaseSchema& record);
    void TryFlushCacheOnNewEvents();
    void FlushCache();
    void SendEventsToHTTP();
    bool ShouldSendEvents() const { return true; }
    // Per frame: a post whose retry time has come.
    void Update();

    size_t CachedCount() const { return m_eventCache.size(); }
    bool PostInFlight() const { return m_inFlightRequest != 0; }
    int32_t StoredCount() const { return m_localStorage.Count(); }
    // When the next try after a failure may go (Clock time); 0 when none is waiting.
    int64_t RetryAt() const { return m_retryAt; }
    int Failures() const { return m_failures; }
    engine::net::HttpClient& Client() { return *m_client; }

    // The backoff's clock (tests); empty restores the steady clock.
    static void SetClock(Clock clock);
    static int64_t Now();

private:
    void TrySend(bool ignoreBackoff);
    void OnPosted(const engine::net::HttpResponse& response);

    AnalyticProviderLocalStorage m_localStorage;
    std::vector<ZBCore::SaveData::JsonMap> m_eventCache;
    bool m_suspendHasBegun = false;
    std::unique_ptr<engine::net::HttpClient> m_client;
    uint64_t m_inFlightRequest = 0;
    int32_t m_inFlightRecords = 0;                // the first records of local storage that the post in flight carries
    int32_t m_recordLimit = MAX_RECORDS_PER_POST; // halved after a 413, back to the maximum after a 2xx
    int m_failures = 0;
    int64_t m_retryAt = 0;
    engine::Ref<FirehoseProviderBehaviour> m_behaviour;
};

} // namespace ZBAnalytics::Analytics
