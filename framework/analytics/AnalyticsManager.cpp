/*
 * Hands analytics records to every registered provider, either at once or when an open record is
 * closed. Open records wait in two stores, one with a single slot per record type and one by
 * integer key, until a close or a flush takes them out and logs them. It also keeps the session
 * id, which survives a short stay in the background and is replaced after a longer one. A pause
 * stamps the end time, logs the end and flushes; a resume settles the id before it logs the new
 * start.
 */
#include "framework/analytics/AnalyticsManager.h"

#include <exception>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/platform/Md5.h"
#include "framework/analytics/FirehoseProvider.h"
#include "framework/analytics/Schemas/PlayerInstallSchema.h"
#include "framework/analytics/Schemas/SessionSchema.h"
#include "framework/core/SaveData/BucketAnalytics.h"
#include "framework/core/Stats/UseStatsManager.h"
#include "framework/core/Umbrella.h"
#include "framework/core/Utils/VendorID.h"

namespace ZBAnalytics::Analytics {
namespace {

// All session times come from this one clock, so they can be subtracted from each other.
int64_t NowMs() {
    return ZBCore::Stats::UseStatsManager::Now();
}

} // namespace

AnalyticsManager::AnalyticsManager() = default;
AnalyticsManager::~AnalyticsManager() = default;

int64_t AnalyticsManager::AppSessionNumber() {
    // The number is fixed by the first call and stays the same until the process ends.
    static const int64_t s_number = NowMs();
    return s_number;
}

void AnalyticsManager::Initialize(const std::string&) {
    // The order matters: the session id exists before any record is made, and the provider is
    // registered before the install event, since LogEvent reaches only the providers already in
    // the list.
    TryGenerateNewSessionID(false);
    RegisterProvider(std::make_unique<FirehoseProvider>());
    TrySendPlayerInstallEvent();
}

void AnalyticsManager::RegisterProvider(std::unique_ptr<BaseProvider> provider) {
    if (provider != nullptr) {
        m_providersList.push_back(std::move(provider));
    }
}

// All providers get the same record by non-const reference, in registration order, so a change
// made by one is seen by the next.
void AnalyticsManager::LogEvent(BaseSchema& record) {
    for (const auto& provider : m_providersList) {
        // One provider failing must not keep the record from the others.
        try {
            provider->LogEvent(record);
        } catch (const std::exception& e) {
            engine::Log::Warning(
                fmt::format("Analytics record provider failed on {}: {}", record.EventName(), e.what()));
        } catch (...) {
            engine::Log::Warning(fmt::format("Analytics record provider failed on {}", record.EventName()));
        }
    }
}

void AnalyticsManager::AddOpenEvent(std::shared_ptr<OpenSchema> record) {
    if (record == nullptr) {
        return;
    }
    record->SetAsNewInstance();
    const std::type_index type(typeid(*record));
    // The first open record of a type wins: a second one is dropped without being logged until the
    // first is closed. The type is read into a local beforehand because the record is moved from
    // here.
    if (FindByType(type) == m_openSchemas.end()) {
        m_openSchemas.emplace_back(type, std::move(record));
    }
}

int32_t AnalyticsManager::AddOpenEventWithKey(std::shared_ptr<OpenSchema> record) {
    if (record == nullptr) {
        return -1;
    }
    record->SetAsNewInstance();
    // A get-or-join may have taken the next key already: skip what is taken rather than fail for good.
    while (m_openKeySchemas.count(m_openSchemaKeyIndex) != 0) {
        ++m_openSchemaKeyIndex;
    }
    // If the next key is 4 while 4 and 5 are taken, this record gets 6 and the index moves on to
    // 7. A return of −1 means no record was given.
    const int32_t key = m_openSchemaKeyIndex++;
    m_openKeySchemas[key] = std::move(record);
    return key;
}

// A linear search; the records stay in the order they were opened, which is also the order a flush
// logs them in.
AnalyticsManager::TypedRecords::const_iterator AnalyticsManager::FindByType(std::type_index type) const {
    for (auto it = m_openSchemas.begin(); it != m_openSchemas.end(); ++it) {
        if (it->first == type) {
            return it;
        }
    }
    return m_openSchemas.end();
}

void AnalyticsManager::CloseByType(std::type_index type) {
    const auto it = FindByType(type);
    if (it == m_openSchemas.end()) {
        return;
    }
    // This copy keeps the record alive once its slot is erased. Erasing before logging means that
    // a provider which calls back in finds the slot free and cannot log the same record twice.
    std::shared_ptr<OpenSchema> record = it->second;
    m_openSchemas.erase(it);
    LogEvent(*record);
}

void AnalyticsManager::CloseByKey(int32_t key) {
    // A closed key is no longer found, so closing it again logs nothing.
    const auto it = m_openKeySchemas.find(key);
    if (it == m_openKeySchemas.end()) {
        return;
    }
    std::shared_ptr<OpenSchema> record = it->second;
    m_openKeySchemas.erase(it);
    LogEvent(*record);
}

void AnalyticsManager::CloseAnyOpenEvents() {
    // The records are moved to a local first, so a typed record that a provider opens during the
    // loop goes into the emptied member and waits for a later close, without disturbing the
    // iteration. Typed records are logged first, then keyed ones in ascending key order.
    TypedRecords byType = std::move(m_openSchemas);
    m_openSchemas.clear();
    for (auto& [type, record] : byType) {
        LogEvent(*record);
    }
    std::map<int32_t, std::shared_ptr<OpenSchema>> byKey = std::move(m_openKeySchemas);
    m_openKeySchemas.clear();
    for (auto& [key, record] : byKey) {
        LogEvent(*record);
    }
}

void AnalyticsManager::TryGenerateNewSessionID(bool fromPauseEvent) {
    const int64_t now = NowMs();
    // Started at 1000, paused at 5000 and resumed at 6000: the end is not before the start, so the
    // id is kept if the gap of 1000 ms is below the window; a gap equal to the window already
    // brings a new id. The resume leaves start 6000 and end 5000, so another resume without a
    // pause between them also brings a new id.
    const bool keep = !SESSION_ID.empty() && !(PREVIOUS_SESSION_START_TIME == 0 && PREVIOUS_SESSION_END_TIME == 0) &&
                      PREVIOUS_SESSION_END_TIME >= PREVIOUS_SESSION_START_TIME &&
                      now - PREVIOUS_SESSION_END_TIME < SESSION_RESUME_WINDOW_MS;
    if (!keep) {
        // Hashing the vendor id together with the time in milliseconds ties the id to both the
        // device and the moment.
        SESSION_ID = engine::Md5::HexUpper(ZBCore::Utils::VendorID::Get() + std::to_string(now));
    }
    PREVIOUS_SESSION_START_TIME = now;
    // On a resume the end time of the last pause is left alone; only the next HandleSessionIDEnd
    // moves it.
    if (!fromPauseEvent) {
        PREVIOUS_SESSION_END_TIME = now;
    }
}

void AnalyticsManager::HandleSessionIDEnd() {
    PREVIOUS_SESSION_END_TIME = NowMs();
}

void AnalyticsManager::SessionStartEvent() {
    AddInstantEvent(SessionSchema(SessionSchema::State::STARTED));
}

void AnalyticsManager::SessionEndEvent() {
    AddInstantEvent(SessionSchema(SessionSchema::State::ENDED));
}

void AnalyticsManager::TrySendPlayerInstallEvent() {
    ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core();
    // Without the core the flag is neither read nor set, so a later Initialize can still send the
    // event.
    if (core == nullptr) {
        return;
    }
    using Bucket = ZBCore::SaveData::BucketAnalytics;
    if (!core->GetBool(Bucket::SENT_PLAYER_INSTALL_EVENT, false)) {
        AddInstantEvent(PlayerInstallSchema());
        // Set only after the event was handed over: a stop between the two steps leads to a second
        // send rather than to none.
        core->SetBool(Bucket::SENT_PLAYER_INSTALL_EVENT, true);
    }
}

void AnalyticsManager::FlushSession() {
    // Open records are closed first, so the providers already hold them when they are told to
    // flush.
    CloseAnyOpenEvents();
    for (const auto& provider : m_providersList) {
        provider->FlushSession();
    }
}

void AnalyticsManager::AppSuspendHasBegun(bool suspend) {
    for (const auto& provider : m_providersList) {
        provider->AppSuspendHasBegun(suspend);
    }
}

void AnalyticsManager::DoOnApplicationPause(bool paused) {
    if (paused) {
        // The end time is stamped before anything is sent, so slow providers do not shorten the
        // measured gap. The end record is logged before the flush so that it goes out with it.
        HandleSessionIDEnd();
        SessionEndEvent();
        FlushSession();
    } else {
        // The id is settled before the start record is made.
        TryGenerateNewSessionID(true);
        SessionStartEvent();
    }
}

void AnalyticsManager::DoOnApplicationQuit() {
    FlushSession();
    // A separate loop, so every provider has been flushed before the first one is told to quit.
    for (const auto& provider : m_providersList) {
        provider->DoOnApplicationQuit();
    }
}

} // namespace ZBAnalytics::Analytics
