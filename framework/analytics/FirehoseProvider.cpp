/*
 * Moves submitted records from a memory cache through local storage to the collector.
 * LogEventInternal() caches, FlushCache() stores and empties the cache, TrySend() posts the oldest
 * stored records, and OnPosted() removes them or sets the retry time. Two fields tie these steps
 * together: a nonzero m_inFlightRequest blocks a second post, and m_inFlightRecords tells how many
 * items at the front of storage the answer covers. A component on a persistent object calls
 * Update() each frame to pick up due retries.
 */
#include "framework/analytics/FirehoseProvider.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/net/FormEncoding.h"
#include "engine/net/HttpClient.h"
#include "framework/analytics/AnalyticsSettings.h"
#include "framework/core/SaveData/JsonSerializer.h"
#include "framework/core/Umbrella.h"

namespace ZBAnalytics::Analytics {
namespace {

ZBCore::SaveData::SaveDataManager* HubStore() {
    const ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core();
    return core != nullptr ? core->GetSaveDataManager() : nullptr;
}

FirehoseProvider::Clock& ClockSlot() {
    static FirehoseProvider::Clock s_clock;
    return s_clock;
}

} // namespace

void FirehoseProviderBehaviour::Update() {
    if (m_provider != nullptr) {
        m_provider->Update();
    }
}

void FirehoseProvider::SetClock(Clock clock) {
    ClockSlot() = std::move(clock);
}

int64_t FirehoseProvider::Now() {
    if (ClockSlot()) {
        return ClockSlot()();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

FirehoseProvider::FirehoseProvider()
    : m_localStorage(HubStore()), m_client(std::make_unique<engine::net::HttpClient>()) {
    // With no current world there is no component to call Update(), so a due retry then waits for
    // a later record or a flush.
    if (engine::World* world = engine::World::Current()) {
        engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
        world->DontDestroyOnLoad(object);
        FirehoseProviderBehaviour* behaviour = object->AddComponent<FirehoseProviderBehaviour>();
        behaviour->m_provider = this;
        m_behaviour = behaviour;
    }
    m_localStorage.Initialise();
}

FirehoseProvider::~FirehoseProvider() {
    if (FirehoseProviderBehaviour* behaviour = m_behaviour.Get()) {
        // The component holds a bare pointer to this provider, so it is cleared before the object
        // is destroyed; the component's Update() tests it for null.
        behaviour->m_provider = nullptr;
        if (engine::World* world = engine::World::Current();
            world != nullptr && !behaviour->gameObject().isDestroyed()) {
            world->Destroy(&behaviour->gameObject());
        }
    }
    // The client's destructor ends a post in flight without calling back into this object.
    m_client.reset();
}

std::string FirehoseProvider::GetAPIEndPoint() const {
    return AnalyticsSettings::Endpoint();
}

void FirehoseProvider::LogEventInternal(BaseSchema& record) {
    CacheEvent(record);
    TryFlushCacheOnNewEvents();
}

void FirehoseProvider::CacheEvent(BaseSchema& record) {
    m_eventCache.push_back(record.GetDataHastable());
}

void FirehoseProvider::TryFlushCacheOnNewEvents() {
    // The limit is 1, so in the foreground a single record triggers the flush. While suspended the
    // cache grows until FlushSession(), which ignores the flag, or until the first record after
    // the suspension ends.
    if (!m_suspendHasBegun && m_eventCache.size() >= PROTO_MAX_CACHE_ENTRY_COUNT) {
        FlushCache();
    }
}

void FirehoseProvider::FlushCache() {
    if (!m_eventCache.empty()) {
        SendEventsToHTTP();
        m_eventCache.clear();
    }
}

void FirehoseProvider::FlushSession() {
    FlushCache();
    // A flush is a pause or a quit: try the stored records now, whatever the backoff says.
    if (!GetAPIEndPoint().empty()) {
        // Does nothing when FlushCache() has just started a post, as TrySend() returns while one
        // is in flight.
        TrySend(true);
    }
}

void FirehoseProvider::SendEventsToHTTP() {
    if (GetAPIEndPoint().empty()) {
        return; // nowhere to send: the cache is dropped and nothing is stored
    }
    std::vector<std::string> texts;
    texts.reserve(m_eventCache.size());
    for (const ZBCore::SaveData::JsonMap& record : m_eventCache) {
        // A record the writer cannot encode contributes nothing.
        if (std::optional<std::string> text = ZBCore::SaveData::JsonSerializer::JsonEncode(record)) {
            texts.push_back(std::move(*text));
        }
    }
    // With 5 records in flight and 2 of them dropped here, a good answer must remove 3; removing 5
    // would delete 2 records that were never posted.
    const int32_t dropped = m_localStorage.Append(texts);
    // Dropped records were the oldest; those of the post in flight go first.
    m_inFlightRecords = std::max(m_inFlightRecords - dropped, 0);
    TrySend(false);
}

void FirehoseProvider::TrySend(bool ignoreBackoff) {
    if (m_inFlightRequest != 0 || m_localStorage.Count() == 0) {
        return;
    }
    if (!ignoreBackoff && m_retryAt != 0 && Now() < m_retryAt) {
        return;
    }
    const std::string endpoint = GetAPIEndPoint();
    if (endpoint.empty()) {
        return;
    }
    // Form encoding works byte by byte, so the body is the records' encodings one after the other.
    const std::vector<std::string> texts = m_localStorage.PeekTexts(m_recordLimit);
    std::string joined;
    std::string body;
    int32_t records = 0;
    int32_t carried = 0;
    for (const std::string& stored : texts) {
        const std::optional<std::string> text = AnalyticProviderLocalStorage::RecordText(stored);
        if (!text) {
            ++carried; // unreadable: leaves with this post's confirmation, never sent
            continue;
        }
        std::string encoded = engine::net::FormEncode(*text);
        // The first record is let through whatever its encoded size, or one larger than the limit
        // would block the queue for good. A record that does not fit is not counted in `carried`,
        // so it stays stored and starts the next post.
        if (records > 0 && body.size() + encoded.size() > MAX_POST_BYTES) {
            break;
        }
        body += encoded;
        joined += *text;
        ++records;
        ++carried;
    }
    m_inFlightRecords = carried;
    if (records == 0) {
        // Only unreadable items: nothing to post, and nothing worth keeping.
        m_localStorage.RemoveFirst(m_inFlightRecords);
        m_inFlightRecords = 0;
        return;
    }
    engine::net::HttpRequest request;
    request.method = "POST";
    request.url = endpoint;
    request.contentType = CONTENT_TYPE;
    request.body = std::move(body);
    request.caFile = AnalyticsSettings::CaFile();
    engine::Log::Debug(fmt::format("Analytics: posting {} records ({} bytes) to {}", records, request.body.size(),
                                   AnalyticsSettings::Describe(endpoint)));
    engine::Log::Debug(fmt::format("Analytics: body {}", joined));
    m_inFlightRequest = m_client->Send(std::move(request), [this](const engine::net::HttpResponse& r) { OnPosted(r); });
}

void FirehoseProvider::OnPosted(const engine::net::HttpResponse& response) {
    // Cleared before the TrySend() below, which would otherwise see a post in flight and return.
    m_inFlightRequest = 0;
    const int32_t carried = m_inFlightRecords;
    m_inFlightRecords = 0;
    if (response.Succeeded()) {
        m_localStorage.RemoveFirst(carried);
        m_failures = 0;
        m_retryAt = 0;
        m_recordLimit = MAX_RECORDS_PER_POST;
        engine::Log::Debug(fmt::format("Analytics: collector took {} records ({})", carried, response.status));
        TrySend(false); // records that came while this one was out
        return;
    }
    ++m_failures;
    if (response.status == 413) {
        // 200 becomes 100, then 50; the floor of 1 keeps a later post able to carry a record. The
        // limit stays lowered until a post succeeds.
        m_recordLimit = std::max(m_recordLimit / 2, 1);
    }
    // Failure 1 waits 2000 ms, failure 2 waits 4000 and failure 8 waits 256000; failure 9 would
    // give 512000 and is held to 300000. Capping the shift at 20 keeps the value far inside 64
    // bits however many failures pile up.
    const int64_t wait = std::min<int64_t>(FIRST_RETRY_MS << std::min(m_failures - 1, 20), MAX_RETRY_MS);
    m_retryAt = Now() + wait;
    const std::string why = response.networkError ? response.error : fmt::format("HTTP {}", response.status);
    engine::Log::Warning(fmt::format("Analytics: posting {} records to {} failed ({}); kept, next try in {} s", carried,
                                     AnalyticsSettings::Describe(GetAPIEndPoint()), why, wait / 1000));
}

void FirehoseProvider::Update() {
    // m_retryAt stays set while the retry is out, so the in-flight test keeps later frames from
    // trying again before the answer comes.
    if (m_inFlightRequest == 0 && m_retryAt != 0 && Now() >= m_retryAt) {
        TrySend(false);
    }
}

void FirehoseProvider::DoOnApplicationQuit() {
    FlushSession();
    if (m_inFlightRequest != 0) {
        // Waiting here gives OnPosted() the chance to remove confirmed records before the save
        // below; records still unconfirmed stay stored and are posted again in the next run.
        const size_t cancelled = m_client->Drain(std::chrono::milliseconds(QUIT_BOUND_MS));
        if (cancelled > 0) {
            engine::Log::Warning(fmt::format("Analytics: the collector did not answer within {} ms at quit; {} records "
                                             "kept for the next run",
                                             QUIT_BOUND_MS, m_localStorage.Count()));
        }
    }
    // The save store wrote before this last post: write what changed since (the confirmed removals, or
    // the records still waiting).
    if (ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core()) {
        core->SaveBucketData();
    }
}

} // namespace ZBAnalytics::Analytics
