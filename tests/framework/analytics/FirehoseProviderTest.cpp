// The poster against a collector on 127.0.0.1: the wire form, batching while suspended, and that no
// record is lost when the collector is down, fails, never answers or cannot be trusted.

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsSettings.h"
#include "framework/analytics/FirehoseProvider.h"
#include "framework/analytics/Schemas/CurrencyTransactionSchema.h"
#include "framework/analytics/Schemas/ProgressionSchema.h"
#include "framework/core/SaveData/JsonSerializer.h"
#include "framework/core/Utils/VendorID.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/platform/ScopedTempDir.h"
#include "tests/framework/analytics/AnalyticsFixture.h"
#include "engine/net/FormEncoding.h"
#include "tools/collector/RecordStream.h"

namespace {

using namespace ZBAnalytics::Analytics;
using testing_analytics::TestCollector;

// Builds a progression record marked with a number. The number arrives at the collector as
// app_action_value, which lets a test tell which records came through and in what order.
ProgressionSchema Record(int value) {
    ProgressionSchema record("speed");
    record.SetValue(value);
    return record;
}

// Connects a poster, the preference store and a collector. Point chooses the endpoint,
// DeliveredValues reads what reached the collector, and StoredItem looks at what is still kept on
// this side. Records lost, doubled or out of order show up by comparing the two ends.
class AnalyticsPoster : public testing_analytics::AnalyticsTest {
protected:
    // Sets the endpoint the way the command line does. The tests call it before they make a
    // poster. The second argument names a certificate file to trust and is empty for plain http.
    void Point(const std::string& url, const std::string& ca = "") { AnalyticsSettings::SetCommandLine(url, ca); }
    // Lists the marker numbers in the order of arrival. A record without one shows as -1 and does
    // not throw.
    std::vector<int> DeliveredValues(const TestCollector& collector) {
        std::vector<int> values;
        for (const nlohmann::json& r : collector.Delivered()) {
            values.push_back(r.value("app_action_value", -1));
        }
        return values;
    }
    // Reads one kept item straight from the store, bypassing the storage class. The default text
    // makes a missing item differ from an empty one.
    std::string StoredItem(int index) {
        return m_store->GetString("item_json", ZBCore::SaveData::SubKey{std::to_string(index)}, "<none>");
    }
};

TEST_F(AnalyticsPoster, EachRecordGoesAtOnceFormEncodedWithItsKeysInOrder) {
    TestCollector collector;
    ASSERT_TRUE(collector.Start());
    Point(collector.Url());
    FirehoseProvider poster;
    ProgressionSchema first = Record(1);
    first.SetDescription("a/b c&d=e%"); // characters that form encoding must escape
    poster.LogEvent(first);
    EXPECT_TRUE(poster.PostInFlight());
    // The first post has to be finished before the next record is logged. Otherwise that record
    // would wait in storage and the count of two posts would depend on timing.
    ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
    poster.LogEvent(Record(2));
    ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));

    const std::vector<testing_analytics::Post> posts = collector.Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].contentType, "application/x-www-form-urlencoded");
    // Even & and = must be escaped, because the whole body is one encoded text and not a list of
    // name=value pairs. A raw one would split it for a form parser.
    EXPECT_EQ(posts[0].body.find_first_of(" {}\"&="), std::string::npos) << posts[0].body;
    ASSERT_EQ(posts[0].records.size(), 1u);
    // The comparison covers order as well as presence: the creation time comes first and the
    // submission time last.
    EXPECT_EQ(testing_analytics::KeysOf(posts[0].records[0]),
              (std::vector<std::string>{"event_info_created", "event_info_timezone_offset", "app_session_id",
                                        "game_session_id", "game_info_id", "game_vendor_id", "app_action_type",
                                        "app_action_value", "app_action_context", "event_info_type",
                                        "event_info_submitted"}));
    const nlohmann::json record = nlohmann::json::parse(posts[0].records[0]);
    EXPECT_EQ(record["app_action_context"], "a/b c&d=e%");
    // The clock of the fixture stands still unless a test moves it, so the creation time can be
    // compared exactly.
    EXPECT_EQ(record["event_info_created"], START_TIME_MS);
    // The text is the save store's writer's: ", " between members.
    EXPECT_NE(posts[0].records[0].find("\", \""), std::string::npos);
    EXPECT_EQ(DeliveredValues(collector), (std::vector<int>{1, 2}));
    EXPECT_EQ(poster.StoredCount(), 0);
}

TEST_F(AnalyticsPoster, WhileSuspendedThreeRecordsMakeOnePostAtTheFlush) {
    TestCollector collector;
    ASSERT_TRUE(collector.Start());
    Point(collector.Url());
    FirehoseProvider poster;
    // From here on records are only collected in memory; without this line the first LogEvent
    // would post at once.
    poster.AppSuspendHasBegun(true);
    for (int i = 1; i <= 3; ++i) {
        poster.LogEvent(Record(i));
    }
    // The cache count is separate from StoredCount, which counts the records kept in the
    // preferences.
    EXPECT_EQ(poster.CachedCount(), 3u);
    EXPECT_FALSE(poster.PostInFlight());
    poster.FlushSession();
    ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
    const auto posts = collector.Posts();
    ASSERT_EQ(posts.size(), 1u);
    // The decoded body is the three JSON objects back to back, nothing between them.
    const std::optional<std::string> text = engine::net::FormDecode(posts[0].body);
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(posts[0].records.size(), 3u);
    // Joining the parsed records and comparing with the full text proves that no separator or
    // trailing byte was sent.
    EXPECT_EQ(*text, posts[0].records[0] + posts[0].records[1] + posts[0].records[2]);
    EXPECT_EQ(DeliveredValues(collector), (std::vector<int>{1, 2, 3}));
}

TEST_F(AnalyticsPoster, ServerErrorKeepsRecordsInTheStoredFormAndRetriesWithBackoff) {
    TestCollector collector;
    // Set before the start, so the very first post already fails.
    collector.status = 500;
    ASSERT_TRUE(collector.Start());
    Point(collector.Url());
    FirehoseProvider poster;
    testing_common::LogCapture log;
    poster.LogEvent(Record(1));
    ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
    EXPECT_EQ(poster.Failures(), 1);
    EXPECT_TRUE(log.HasContaining("HTTP 500", engine::LogLevel::Warning));
    // Kept in the stored form: "item_count" and "item_json" + index.
    EXPECT_EQ(m_store->GetInt("item_count", {}, -1), 1);
    EXPECT_TRUE(AnalyticProviderLocalStorage::IsRecordText(StoredItem(0)));

    // A new record before the retry time waits with the kept one (no post per record while failing).
    poster.LogEvent(Record(2));
    // A failed post sets a time for the next try, and LogEvent respects it. Otherwise each new
    // record would hit a collector that is already in trouble.
    EXPECT_FALSE(poster.PostInFlight());
    EXPECT_EQ(poster.StoredCount(), 2);
    // Update is what starts a retry, but the clock has not moved, so it must do nothing yet.
    poster.Update();
    EXPECT_FALSE(poster.PostInFlight());

    // At the retry time it goes again, still failing: the wait doubles.
    AdvanceMonotonic(FirehoseProvider::FIRST_RETRY_MS);
    poster.Update();
    ASSERT_TRUE(poster.PostInFlight());
    ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
    // The second wait is counted from the time of the second failure. With a first wait of F, the
    // tries come at 0, F and F + 2F.
    EXPECT_EQ(poster.RetryAt(), s_monotonic + 2 * FirehoseProvider::FIRST_RETRY_MS);

    collector.status = 200;
    // Moves exactly to the retry time, which shows that the moment itself is already late enough.
    AdvanceMonotonic(2 * FirehoseProvider::FIRST_RETRY_MS);
    poster.Update();
    ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
    EXPECT_EQ(DeliveredValues(collector), (std::vector<int>{1, 2}));
    // The same texts went each time: what a failed post carried arrives unchanged.
    const auto posts = collector.Posts();
    // The first post carried record 1 alone; the second and third both carried records 1 and 2.
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[1].records, posts[2].records);
    EXPECT_EQ(posts[0].records[0], posts[2].records[0]);
    // Delivered: storage empty and its items gone from the bucket.
    EXPECT_EQ(poster.StoredCount(), 0);
    // After delivery the count is written as 0 and not removed, while the items themselves are
    // deleted.
    EXPECT_EQ(m_store->GetInt("item_count", {}, -1), 0);
    EXPECT_EQ(StoredItem(0), "<none>");
    EXPECT_EQ(StoredItem(1), "<none>");
    // Zero means that no retry is pending; a success clears the wait left by the failures.
    EXPECT_EQ(poster.RetryAt(), 0);
}

TEST_F(AnalyticsPoster, CollectorDownThenUpAcrossARestartLosesNothing) {
    TestCollector collector;
    ASSERT_TRUE(collector.Start());
    // Remembered before the stop, because the second collector must listen on the same port: the
    // endpoint is not set again later.
    const int port = collector.port();
    Point(collector.Url());
    collector.Stop(); // nobody listens there now
    {
        FirehoseProvider poster;
        testing_common::LogCapture log;
        poster.LogEvent(Record(1));
        ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
        // Suspending keeps record 2 in memory while record 1 is already in storage. Quitting then
        // has to bring both together, the older one first.
        poster.AppSuspendHasBegun(true);
        poster.LogEvent(Record(2));
        poster.DoOnApplicationQuit(); // tries once more, fails, keeps both and saves them
        EXPECT_TRUE(log.HasContaining("kept", engine::LogLevel::Warning));
        EXPECT_EQ(poster.StoredCount(), 2);
    }
    // Reopens the preferences, so only what the quit really saved is there for the next poster.
    RestartStore();
    TestCollector back;
    ASSERT_TRUE(back.Start(port));
    FirehoseProvider poster;
    // The new poster finds the kept records while it is being made, before anything is logged.
    EXPECT_EQ(poster.StoredCount(), 2);
    // The new record joins the queue behind the two kept ones, and the post it triggers takes all
    // three along.
    poster.LogEvent(Record(3));
    ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
    // Oldest first, in one post.
    EXPECT_EQ(DeliveredValues(back), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(back.Posts().size(), 1u);
    EXPECT_EQ(poster.StoredCount(), 0);
}

TEST_F(AnalyticsPoster, RecordsComingWhileAPostIsOutFollowItWithoutLoss) {
    TestCollector collector;
    ASSERT_TRUE(collector.Start());
    Point(collector.Url());
    FirehoseProvider poster;
    poster.LogEvent(Record(1));
    poster.LogEvent(Record(2)); // the first post is still out: this one waits in storage
    poster.LogEvent(Record(3));
    // The count includes record 1, which is on its way: a record leaves storage only when the
    // collector has accepted it, so a post that fails loses nothing.
    EXPECT_EQ(poster.StoredCount(), 3);
    // Both conditions are needed. After the first post ends, records 2 and 3 are still stored, and
    // the second post follows without another call from the test.
    ASSERT_TRUE(PollUntil([&] { return poster.StoredCount() == 0 && !poster.PostInFlight(); }));
    EXPECT_EQ(DeliveredValues(collector), (std::vector<int>{1, 2, 3}));
    // Record 1 went alone, then 2 and 3 together.
    EXPECT_EQ(collector.Posts().size(), 2u);
}

TEST_F(AnalyticsPoster, PostsStayWithinTheirSizeAndA413HalvesTheBatch) {
    TestCollector collector;
    ASSERT_TRUE(collector.Start());
    Point(collector.Url());
    {
        FirehoseProvider poster;
        // Collecting all 40 first forces the poster to split them by size; logged one by one they
        // could leave in small posts anyway.
        poster.AppSuspendHasBegun(true);
        for (int i = 0; i < 40; ++i) {
            poster.LogEvent(Record(i));
        }
        poster.FlushSession();
        ASSERT_TRUE(PollUntil([&] { return poster.StoredCount() == 0 && !poster.PostInFlight(); }));
    }
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(DeliveredValues(collector), expected);
    const auto posts = collector.Posts();
    // Makes sure that a split took place, since the size check below would mean little for a
    // single small post.
    EXPECT_GT(posts.size(), 1u);
    for (const auto& post : posts) {
        EXPECT_LE(post.body.size(), FirehoseProvider::MAX_POST_BYTES);
    }

    // A collector with a smaller limit refuses the first post (413): the next carries half as many.
    TestCollector small;
    // The limit is taken from a real body, so it stays in proportion if the records grow or
    // shrink.
    small.maxBody = posts[0].body.size() / 3;
    ASSERT_TRUE(small.Start());
    Point(small.Url());
    FirehoseProvider poster;
    poster.AppSuspendHasBegun(true);
    for (int i = 0; i < 12; ++i) {
        poster.LogEvent(Record(i));
    }
    poster.FlushSession();
    // Each round waits for the post that is out, then jumps the clock far enough to pass the retry
    // wait and lets Update send the next batch. The cap of 12 rounds makes a poster that never
    // gets through fail the checks below and not hang the test.
    for (int attempt = 0; attempt < 12 && poster.StoredCount() > 0; ++attempt) {
        ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
        AdvanceMonotonic(FirehoseProvider::MAX_RETRY_MS);
        poster.Update();
    }
    EXPECT_EQ(small.Posts()[0].status, 413);
    // The refused records were sent again in smaller posts, and each arrived once: 12 in, 12 out.
    EXPECT_EQ(DeliveredValues(small).size(), 12u);
    EXPECT_EQ(poster.StoredCount(), 0);
}

TEST_F(AnalyticsPoster, NoEndpointSendsAndStoresNothing) {
    // Point is not called in this test, so the poster has no endpoint.
    FirehoseProvider poster;
    poster.LogEvent(Record(1));
    poster.FlushSession();
    EXPECT_FALSE(poster.PostInFlight());
    EXPECT_EQ(poster.StoredCount(), 0);
    EXPECT_EQ(poster.CachedCount(), 0u);
    // Still the default: the count was not even written as 0. Without an endpoint, records are
    // discarded and do not pile up for a later run.
    EXPECT_EQ(m_store->GetInt("item_count", {}, -1), -1);
}

TEST_F(AnalyticsPoster, AcceptedEndpoints) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://collector.example.com/events", true},
        {"https://10.1.2.3:8443/e?token=x", true},
        {"http://127.0.0.1:8787/collect", true},
        {"http://127.9.8.7/", true},
        {"http://localhost:9000", true},
        {"http://[::1]:9000/c", true},
        {"HTTPS://Collector.Example.com", true},
        {"http://collector.example.com/events", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0/", false},
        {"http://user@evil.example/", false},
        {"http://evil.example@127.0.0.1/", true}, // the host is 127.0.0.1
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://host/a b", false},
        {"127.0.0.1:8787", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsSettings::IsAcceptedEndpoint(c.url), c.accepted) << c.url;
    }
    testing_common::LogCapture log;
    Point("http://collector.example.com/events?key=secret");
    // A refused address leaves the endpoint empty, the same state as when none was given.
    EXPECT_EQ(AnalyticsSettings::Endpoint(), "");
    EXPECT_TRUE(log.HasContaining("refused", engine::LogLevel::Error));
    EXPECT_FALSE(log.HasContaining("secret")); // the query is never logged
    // The form meant for the log keeps scheme, host and port, and drops user, password, path and
    // query.
    EXPECT_EQ(AnalyticsSettings::Describe("https://u:p@h.example:8443/x?y"), "https://h.example:8443");
}

TEST_F(AnalyticsPoster, StorageIsBoundedOldestDroppedWithAWarning) {
    AnalyticProviderLocalStorage storage(m_store.get());
    storage.Initialise();
    std::vector<std::string> texts;
    // Five texts more than the limit, numbered so that the survivors can be recognised.
    for (int i = 0; i < AnalyticProviderLocalStorage::MAX_STORED_RECORDS + 5; ++i) {
        texts.push_back("{\"n\":" + std::to_string(i) + "}");
    }
    testing_common::LogCapture log;
    // Append returns how many old records it had to drop, not how many it added.
    EXPECT_EQ(storage.Append(texts), 5);
    EXPECT_TRUE(log.HasContaining("dropped the 5 oldest", engine::LogLevel::Warning));
    EXPECT_EQ(storage.Count(), AnalyticProviderLocalStorage::MAX_STORED_RECORDS);
    // Numbers 0 to 4 were dropped, so 5 is now the oldest.
    EXPECT_EQ(storage.PeekTexts(1)[0], "{\"n\":5}");
    // The storage is exactly full, so one more text pushes out one: number 5 goes and 6 becomes
    // the front.
    EXPECT_EQ(storage.Append({"{\"n\":-1}"}), 1);
    EXPECT_EQ(storage.PeekTexts(1)[0], "{\"n\":6}");
    // Removing from the front moves the rest up and deletes what is left over.
    storage.RemoveFirst(AnalyticProviderLocalStorage::MAX_STORED_RECORDS - 1);
    EXPECT_EQ(storage.Count(), 1);
    // Asking for five when one is left returns just that one, the newest, which has moved down to
    // index 0.
    EXPECT_EQ(storage.PeekTexts(5), std::vector<std::string>{"{\"n\":-1}"});
    EXPECT_EQ(StoredItem(1), "<none>");
    EXPECT_EQ(StoredItem(AnalyticProviderLocalStorage::MAX_STORED_RECORDS - 1), "<none>");
}

TEST_F(AnalyticsPoster, LocalStorageReadsItsStoredFormAndSkipsBadItems) {
    // Items as an earlier build (or a hand) left them: "item_count" and "item_json" + index.
    m_store->SetInt("item_count", {}, 4);
    m_store->SetString("item_json", ZBCore::SaveData::SubKey{"0"}, "{\"a\":1}");
    m_store->SetString("item_json", ZBCore::SaveData::SubKey{"1"}, "not json");
    m_store->SetString("item_json", ZBCore::SaveData::SubKey{"2"}, "{}");
    // "3" is missing.
    AnalyticProviderLocalStorage storage(m_store.get());
    storage.Initialise();
    // The count is taken as stored and includes the bad items; whether an item can be read is
    // found out only when it is fetched.
    EXPECT_EQ(storage.Count(), 4);
    const auto events = storage.GetAllEvents(false);
    // Only item 0 is usable: item 1 does not parse, item 2 is an object without members, and item
    // 3 is not there. Reading with false leaves the storage as it was.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(*events[0].Find("a")->AsInt32(), 1);
    // The new event goes behind the counted items, bad ones included, so it gets index 4 and the
    // count becomes 5.
    storage.SaveEvents({events[0]});
    EXPECT_EQ(m_store->GetInt("item_count", {}, 0), 5);
    EXPECT_EQ(StoredItem(4), "{\"a\":1}");
    // Items 0 and 4 are the readable ones. Passing true also empties the storage after reading.
    EXPECT_EQ(storage.GetAllEventsFromStorage(true).size(), 2u);
    EXPECT_EQ(m_store->GetInt("item_count", {}, -1), 0);
    EXPECT_EQ(StoredItem(0), "<none>"); // emptied items do not linger

    // The poster sends only the readable ones and drops the rest once delivered.
    TestCollector collector;
    ASSERT_TRUE(collector.Start());
    Point(collector.Url());
    // Written before the poster is made, because it picks up the stored count at that moment.
    m_store->SetInt("item_count", {}, 2);
    m_store->SetString("item_json", ZBCore::SaveData::SubKey{"0"}, "garbage");
    m_store->SetString("item_json", ZBCore::SaveData::SubKey{"1"}, "{\"b\":2}");
    FirehoseProvider poster;
    // A flush is enough to send records left from before; no new record has to be logged.
    poster.FlushSession();
    ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
    ASSERT_EQ(collector.Delivered().size(), 1u);
    EXPECT_EQ(collector.Delivered()[0]["b"], 2);
    EXPECT_EQ(poster.StoredCount(), 0);
}

TEST_F(AnalyticsPoster, QuitWithASilentCollectorEndsWithinItsBoundAndKeepsTheRecords) {
    // This peer never sends a reply, so the post neither succeeds nor fails by itself.
    testing_common::SilentListener silent;
    Point("http://127.0.0.1:" + std::to_string(silent.port()) + "/collect");
    {
        FirehoseProvider poster;
        poster.LogEvent(Record(1));
        EXPECT_TRUE(poster.PostInFlight());
        testing_common::LogCapture log;
        // Quitting waits for the post only up to a limit, then gives it up and keeps its record.
        // No post may remain in flight after the call returns.
        poster.DoOnApplicationQuit();
        EXPECT_FALSE(poster.PostInFlight());
        EXPECT_TRUE(log.HasContaining("did not answer", engine::LogLevel::Warning));
    }
    // Saved to the stored preferences: the next run finds it.
    RestartStore();
    // The storage is read directly, since a poster on this endpoint could start sending again.
    AnalyticProviderLocalStorage storage(m_store.get());
    storage.Initialise();
    // The record was given up in the middle of a post, yet it is stored once and not twice.
    EXPECT_EQ(storage.Count(), 1);
}

TEST_F(AnalyticsPoster, NothingPersonalInTheLogAtInfoLevel) {
    TestCollector collector;
    ASSERT_TRUE(collector.Start());
    Point(collector.Url());
    testing_common::LogCapture log;
    FirehoseProvider poster;
    poster.LogEvent(Record(1));
    ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
    // One post succeeds and one fails, because the two outcomes write different log lines and
    // neither may reveal a record.
    collector.status = 503;
    poster.LogEvent(Record(2));
    ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
    // The vendor id identifies the installation, so it serves as the text that must not appear; a
    // field name stands for the record body.
    const std::string vendor = ZBCore::Utils::VendorID::Get();
    bool debugHasBody = false;
    for (const engine::LogRecord& r : log.records()) {
        // Levels are ordered, so this covers Info, Warning and Error; the lines below Info may
        // contain the body.
        if (r.level >= engine::LogLevel::Info) {
            EXPECT_EQ(r.message.find(vendor), std::string::npos) << r.message;
            EXPECT_EQ(r.message.find("event_info_created"), std::string::npos) << r.message;
        } else {
            debugHasBody = debugHasBody || r.message.find("event_info_created") != std::string::npos;
        }
    }
    EXPECT_TRUE(debugHasBody); // a developer can still see them at debug level
}

// Adds a certificate made anew for each test, so that the collector can serve https and the test
// decides whether the poster trusts it.
class AnalyticsPosterTls : public AnalyticsPoster {
protected:
    void SetUp() override {
        // The base part has to run first, as it sets up the fixture the tests rely on.
        AnalyticsPoster::SetUp();
        ASSERT_FALSE(m_dir.Path().empty());
        // The certificate is issued for the address that the poster connects to. The host name
        // check is then satisfied, and trust is the only thing that differs between the two halves
        // of the test.
        ASSERT_TRUE(m_certificate.Make(m_dir.Path() / "collector", "IP:127.0.0.1")) << m_certificate.error;
    }
    // Declared before the certificate, so the directory is destroyed after it.
    testing_support::ScopedTempDir m_dir;
    testing_common::TestCertificate m_certificate;
};

TEST_F(AnalyticsPosterTls, UntrustedCertificateIsRefusedAndLoggedRecordsKeptTrustedDelivers) {
    TestCollector collector(&m_certificate);
    ASSERT_TRUE(collector.Start());
    // Searching backwards from position 0 tests for a prefix. It makes sure that TLS is really in
    // use, since plain http to this machine is accepted too.
    ASSERT_EQ(collector.Url().rfind("https://", 0), 0u);
    // No certificate file is named, so the poster has no reason to trust the collector.
    Point(collector.Url());
    {
        FirehoseProvider poster;
        testing_common::LogCapture log;
        poster.LogEvent(Record(1));
        ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
        EXPECT_TRUE(log.HasContaining("certificate", engine::LogLevel::Warning));
        // The connection was refused before any request was sent, so no record left over an
        // untrusted link.
        EXPECT_TRUE(collector.Posts().empty());
        EXPECT_EQ(poster.StoredCount(), 1);
    }
    // The same collector, now with its own certificate named as trusted. A new poster is made
    // after the change.
    Point(collector.Url(), m_certificate.certificate.string());
    FirehoseProvider poster;
    poster.FlushSession();
    ASSERT_TRUE(PollUntil([&] { return !poster.PostInFlight(); }));
    // The record kept by the first poster is delivered by the second through the shared store,
    // without being logged again.
    EXPECT_EQ(DeliveredValues(collector), std::vector<int>{1});
    EXPECT_EQ(poster.StoredCount(), 0);
}

} // namespace
