/*
 * Supplies a local collector and a fixture that gives each analytics test fresh state. The
 * collector decodes a POST into records, picks a status and stores the result under a mutex that
 * the reading methods share. SetUp installs fake clocks, clears process-wide statics and puts a
 * new save store behind the hub; TearDown takes the hub down before the store it points to.
 * PollAllUntil drives the HTTP clients until a test's condition holds.
 */
#include "tests/framework/analytics/AnalyticsFixture.h"

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/AnalyticDebugProvider.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsSettings.h"
#include "framework/analytics/FirehoseProvider.h"
#include "framework/analytics/HTTPRequester.h"
#include "framework/analytics/ProgressionSdk.h"
#include "framework/analytics/Schemas/OpenSchema.h"
#include "framework/analytics/SocialSdk.h"
#include "framework/core/Stats/UseStatsManager.h"
#include "framework/core/Umbrella.h"
#include "engine/net/FormEncoding.h"
#include "tools/collector/RecordStream.h"

namespace testing_analytics {

TestCollector::TestCollector(const testing_common::TestCertificate* tls)
    : m_server(tls != nullptr ? std::make_unique<testing_common::LoopbackServer>(*tls)
                              : std::make_unique<testing_common::LoopbackServer>()) {
    // The handler uses m_mutex and m_posts through this. The class declares m_server after them,
    // so the server is destroyed first.
    m_server->http().Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
        Post post;
        post.contentType = request.get_header_value("Content-Type");
        post.body = request.body;
        // A body that does not decode is still stored, with no records.
        if (const std::optional<std::string> text = engine::net::FormDecode(request.body)) {
            post.records = collector::SplitRecords(*text).records;
        }
        // Size is tested first, so a 413 does not use up a planned failure. With failFirst at 2,
        // fetch_sub yields 2, 1 and 0: two answers of 500, then `status`.
        post.status = request.body.size() > maxBody.load() ? 413 : failFirst.fetch_sub(1) > 0 ? 500 : status.load();
        response.status = post.status;
        response.set_content("ok", "text/plain");
        // Stored before the handler returns, so a client that has its answer finds its post in
        // Posts.
        std::lock_guard lock(m_mutex);
        m_posts.push_back(std::move(post));
    });
}

std::vector<Post> TestCollector::Posts() const {
    std::lock_guard lock(m_mutex);
    return m_posts;
}

std::vector<nlohmann::json> TestCollector::Delivered() const {
    std::vector<nlohmann::json> records;
    for (const Post& post : Posts()) {
        // Refused posts are skipped, so a batch answered 500 and then accepted on a second try
        // counts once.
        if (post.status >= 200 && post.status < 300) {
            for (const std::string& text : post.records) {
                records.push_back(nlohmann::json::parse(text));
            }
        }
    }
    return records;
}

void AnalyticsTest::SetUp() {
    engine::Prefs::Close();
    engine::Prefs::DeleteAll();
    s_now = START_TIME_MS;
    s_monotonic = 1000;
    ZBCore::Stats::UseStatsManager::SetClock([] { return s_now; });
    ZBAnalytics::Analytics::FirehoseProvider::SetClock([] { return s_monotonic; });
    ZBAnalytics::Analytics::AnalyticsManager::SESSION_ID.clear();
    ZBAnalytics::Analytics::AnalyticsManager::PREVIOUS_SESSION_START_TIME = 0;
    ZBAnalytics::Analytics::AnalyticsManager::PREVIOUS_SESSION_END_TIME = 0;
    ZBAnalytics::Analytics::OpenSchema::s_jointKeys.clear();
    ZBAnalytics::Analytics::AnalyticsSettings::Reset();
    ZBAnalytics::Analytics::AnalyticDebugProvider::EnableOnScreenDebug(false);
    ZBAnalytics::Analytics::ProgressionSdk::Reset();
    ZBAnalytics::Analytics::SocialSdk::Reset();
    engine::DeviceInfo::ResetForTests();
    m_store = std::make_unique<ZBCore::SaveData::SaveDataManager>();
    m_store->Initialise(nullptr);
    // The hub receives a plain pointer and m_store keeps ownership, so the hub must be shut down
    // before the store is replaced or released.
    ZBCore::Umbrella::InitialiseCoreUmbrella({.saveDataManager = m_store.get()});
}

void AnalyticsTest::TearDown() {
    ZBAnalytics::Analytics::HTTPRequester::Shutdown();
    ZBCore::Umbrella::Shutdown();
    m_store.reset();
    ZBCore::Stats::UseStatsManager::SetClock({});
    ZBAnalytics::Analytics::FirehoseProvider::SetClock({});
    ZBAnalytics::Analytics::AnalyticsSettings::Reset();
    engine::DeviceInfo::ResetForTests();
    engine::Prefs::Close();
}

// The preferences are not deleted, so the new store starts from what Save wrote. The analytics
// statics and the clocks also stay as they are.
void AnalyticsTest::RestartStore() {
    m_store->Save();
    ZBCore::Umbrella::Shutdown();
    m_store = std::make_unique<ZBCore::SaveData::SaveDataManager>();
    m_store->Initialise(nullptr);
    ZBCore::Umbrella::InitialiseCoreUmbrella({.saveDataManager = m_store.get()});
}

// Checks the condition before polling, so one that already holds returns at once. The deadline
// uses the real steady clock, which the fake clocks do not touch, and a timeout is reported as
// false.
bool PollAllUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        engine::net::HttpClient::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<std::string> KeysOf(const std::string& recordText) {
    // nlohmann's ordered_json keeps the members in the order of the text.
    std::vector<std::string> keys;
    // The last argument turns exceptions off: malformed text gives a value that is no object,
    // hence an empty list.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(recordText, nullptr, false);
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            keys.push_back(key);
        }
    }
    return keys;
}

} // namespace testing_analytics
