// The real executable, headless with the autoplay bot, posting its analytics to a collector on
// 127.0.0.1 that the test runs: what arrives over two runs, in which form, and that nothing is lost
// when the collector is down, fails, never answers or is not trusted.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tests/common/GameProcess.h"
#include "tests/common/LoopbackServer.h"
#include "tests/common/SpawnedProcess.h"
#include "tests/framework/analytics/AnalyticsFixture.h"

namespace fs = std::filesystem;

namespace {

using testing_analytics::TestCollector;
using testing_common::SpawnedProcess;

const std::vector<std::string> COMMON = {"event_info_created", "event_info_timezone_offset",
                                         "app_session_id",     "game_session_id",
                                         "game_info_id",       "game_vendor_id"};
const std::map<std::string, std::vector<std::string>> KIND_KEYS = {
    {"player_install", {"game_device_platform", "game_device_version"}},
    {"player_created",
     {"game_device_platform", "game_device_version", "game_device_model", "game_device_os", "game_device_screen_dpi",
      "game_device_screen_height", "game_device_screen_width", "game_device_system_memory",
      "game_device_processor_type", "game_segment_id", "game_device_screen_size", "game_device_type"}},
    {"app_session", {"app_action_context"}},
    {"currency_transaction",
     {"game_currency_type", "game_currency_adjustment", "game_currency_balance", "game_currency_context"}},
    {"game_level_progress", {"game_level_value", "game_stage_value", "game_stage_context"}},
};

struct Verdict {
    int money = 0;
};

class AppAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() / fmt::format("patrolday-analytics-{}-{}", ::getpid(),
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::vector<std::string> Args(const std::string& endpoint, const std::string& ca = "") const {
        std::vector<std::string> args{"--headless",  "--autoplay", "--days",
                                      "1",           "--data-dir", (m_dir / "data").string(),
                                      "--log-level", "warning"};
        if (!endpoint.empty()) {
            args.insert(args.end(), {"--analytics-endpoint", endpoint});
        }
        if (!ca.empty()) {
            args.insert(args.end(), {"--analytics-ca", ca});
        }
        return args;
    }
    // One day of play; with `suspend`, the game is sent to the background (SIGTSTP) after its first
    // round and brought back (SIGCONT) once it has stopped.
    std::string Play(const std::vector<std::string>& args, bool suspend = false) {
        SpawnedProcess game;
        EXPECT_TRUE(game.Start(PATROLDAY_EXECUTABLE, args));
        if (suspend) {
            EXPECT_TRUE(game.WaitForOutput("day 1 round 1:")) << game.output();
            game.Signal(SIGTSTP);
            EXPECT_TRUE(game.WaitStopped()) << game.output();
            game.Signal(SIGCONT);
        }
        EXPECT_EQ(game.Wait(), 0) << game.output();
        return game.output();
    }
    // The amounts of the day's verdicts as the bot printed them.
    static std::vector<int> VerdictAmounts(const std::string& output) {
        static const std::regex ROUND(R"(^day \d+ round \d+: .* \$([+-]\d+) progress)");
        std::vector<int> amounts;
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch m;
            if (std::regex_search(line, m, ROUND)) {
                amounts.push_back(std::stoi(m[1]));
            }
        }
        return amounts;
    }
    std::optional<nlohmann::json> Bucket(const std::string& key) const {
        return testing_common::ReadSaveBucket(m_dir / "data" / "prefs.sqlite3", key);
    }
    // The record texts local storage holds ("item_json" + index below "item_count").
    std::vector<std::string> Stored() const {
        std::vector<std::string> texts;
        const std::optional<nlohmann::json> bucket = Bucket("BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE");
        if (!bucket) {
            return texts;
        }
        const int count = bucket->value("item_count", 0);
        for (int i = 0; i < count; ++i) {
            texts.push_back(bucket->value("item_json" + std::to_string(i), std::string()));
        }
        return texts;
    }
    static std::vector<std::string> DeliveredTexts(const TestCollector& collector) {
        std::vector<std::string> texts;
        for (const auto& post : collector.Posts()) {
            if (post.status >= 200 && post.status < 300) {
                texts.insert(texts.end(), post.records.begin(), post.records.end());
            }
        }
        return texts;
    }
    static std::vector<nlohmann::json> OfType(const std::vector<nlohmann::json>& records, const std::string& type) {
        std::vector<nlohmann::json> found;
        for (const auto& r : records) {
            if (r.value("event_info_type", "") == type) {
                found.push_back(r);
            }
        }
        return found;
    }

    fs::path m_dir;
};

TEST_F(AppAnalytics, TwoRunsDeliverEveryRecordInItsFormAndOrder) {
    TestCollector collector;
    ASSERT_TRUE(collector.Start());
    const std::string first = Play(Args(collector.Url()), true);
    const size_t firstRunPosts = collector.Posts().size();
    const std::vector<nlohmann::json> firstRun = collector.Delivered();
    const std::string second = Play(Args(collector.Url()));
    const std::vector<nlohmann::json> all = collector.Delivered();
    ASSERT_GT(firstRunPosts, 0u);

    // Every post is form-encoded and decodes into back-to-back JSON objects with the keys in order.
    for (const auto& post : collector.Posts()) {
        EXPECT_EQ(post.contentType, "application/x-www-form-urlencoded");
        ASSERT_FALSE(post.records.empty()) << post.body;
        for (const std::string& text : post.records) {
            const std::vector<std::string> keys = testing_analytics::KeysOf(text);
            const std::string type = nlohmann::json::parse(text).value("event_info_type", "");
            ASSERT_TRUE(KIND_KEYS.count(type)) << "unexpected record " << text;
            std::vector<std::string> expected = COMMON;
            expected.insert(expected.end(), KIND_KEYS.at(type).begin(), KIND_KEYS.at(type).end());
            expected.insert(expected.end(), {"event_info_type", "event_info_submitted"});
            EXPECT_EQ(keys, expected) << text;
        }
    }

    // Install once across both runs, created on the first boot only.
    ASSERT_EQ(OfType(all, "player_install").size(), 1u);
    ASSERT_EQ(OfType(all, "player_created").size(), 1u);
    EXPECT_EQ(OfType(firstRun, "player_created").size(), 1u);
    EXPECT_EQ(OfType(all, "player_created")[0]["game_device_platform"], "android");

    // The trip to the background: a session ended, then one started, in the same session id.
    const auto sessions = OfType(firstRun, "app_session");
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0]["app_action_context"], "ENDED");
    EXPECT_EQ(sessions[1]["app_action_context"], "STARTED");
    EXPECT_EQ(sessions[0]["game_session_id"], sessions[1]["game_session_id"]);

    // One transaction per paid verdict, each with the bank's balance after it.
    std::vector<int> amounts = VerdictAmounts(first);
    const std::vector<int> secondAmounts = VerdictAmounts(second);
    amounts.insert(amounts.end(), secondAmounts.begin(), secondAmounts.end());
    std::vector<int64_t> expectedBalances;
    int64_t balance = 0;
    for (const int amount : amounts) {
        balance += amount;
        if (amount >= 1) {
            expectedBalances.push_back(balance);
        }
    }
    std::vector<int64_t> balances;
    for (const auto& t : OfType(all, "currency_transaction")) {
        EXPECT_EQ(t["game_currency_type"], "soft_currency");
        balances.push_back(t["game_currency_balance"].get<int64_t>());
    }
    ASSERT_FALSE(expectedBalances.empty());
    EXPECT_EQ(balances, expectedBalances);
    const std::optional<nlohmann::json> gameplay = Bucket("BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_TRUE(gameplay.has_value());
    EXPECT_EQ(std::to_string(balances.back()), gameplay->value("simple_bank_money", std::string()));

    // Level progress: day one started and completed, then day two started and completed.
    std::vector<std::string> progress;
    for (const auto& p : OfType(all, "game_level_progress")) {
        progress.push_back(
            fmt::format("{}:{}", p["game_level_value"].get<int>(), p["game_stage_context"].get<std::string>()));
    }
    EXPECT_EQ(progress,
              (std::vector<std::string>{"0:start", "0:complete", "1:start", "1:start", "1:complete", "2:start"}));

    // Nothing left behind, and a new run is a new session.
    EXPECT_TRUE(Stored().empty());
    EXPECT_NE(OfType(firstRun, "player_install")[0]["game_session_id"],
              OfType(all, "game_level_progress").back()["game_session_id"]);
}

TEST_F(AppAnalytics, CollectorDownForTheFirstRunUpForTheSecondLosesNothing) {
    int port = 0;
    {
        TestCollector probe; // a free port, closed again: nothing listens there during the first run
        ASSERT_TRUE(probe.Start());
        port = probe.port();
    }
    const std::string url = fmt::format("http://127.0.0.1:{}/collect", port);
    const std::string first = Play(Args(url));
    EXPECT_NE(first.find("kept"), std::string::npos) << first;
    const std::vector<std::string> kept = Stored();
    ASSERT_GE(kept.size(), 4u); // install, created, level start, the verdicts, ...

    TestCollector collector;
    ASSERT_TRUE(collector.Start(port));
    Play(Args(url));
    const std::vector<std::string> delivered = DeliveredTexts(collector);
    // Every record of the first run arrives, unchanged, oldest first, before the second run's.
    ASSERT_GE(delivered.size(), kept.size());
    EXPECT_EQ(std::vector<std::string>(delivered.begin(), delivered.begin() + static_cast<long>(kept.size())), kept);
    EXPECT_EQ(std::set<std::string>(delivered.begin(), delivered.end()).size(), delivered.size()); // no duplicates
    EXPECT_TRUE(Stored().empty());
}

TEST_F(AppAnalytics, ServerErrorsAreKeptAndRetried) {
    // Every post of the first run fails (the first, any retry after its backoff however long the day
    // takes on this machine, and the quit's try): everything stays kept and goes with the next run.
    TestCollector collector;
    collector.failFirst = 1000000;
    ASSERT_TRUE(collector.Start());
    const std::string output = Play(Args(collector.Url()));
    EXPECT_NE(output.find("HTTP 500"), std::string::npos) << output;
    const size_t failed = collector.Posts().size();
    ASSERT_GE(failed, 2u) << "the first post and the quit's try";
    EXPECT_FALSE(Stored().empty());
    collector.failFirst = 0;
    Play(Args(collector.Url()));
    const auto posts = collector.Posts();
    ASSERT_GT(posts.size(), failed);
    const std::vector<std::string> delivered = DeliveredTexts(collector);
    const std::set<std::string> deliveredSet(delivered.begin(), delivered.end());
    for (size_t i = 0; i < failed; ++i) {
        EXPECT_EQ(posts[i].status, 500);
        for (const std::string& text : posts[i].records) {
            EXPECT_TRUE(deliveredSet.count(text)) << "lost after a 500: " << text;
        }
    }
    EXPECT_EQ(deliveredSet.size(), delivered.size());
    EXPECT_TRUE(Stored().empty());
}

TEST_F(AppAnalytics, ACollectorThatNeverAnswersHoldsNoFrameAndQuitEndsWithinItsBound) {
    // The same day without analytics, for the time a run takes on this machine now.
    const auto baselineStart = std::chrono::steady_clock::now();
    Play(Args(""));
    const auto baseline = std::chrono::steady_clock::now() - baselineStart;

    testing_common::SilentListener silent;
    SpawnedProcess game;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.Start(PATROLDAY_EXECUTABLE, Args(fmt::format("http://127.0.0.1:{}/collect", silent.port()))));
    ASSERT_TRUE(game.WaitForOutput("autoplay: 1 day complete")) << game.output();
    const auto dayDone = std::chrono::steady_clock::now();
    ASSERT_EQ(game.Wait(), 0) << game.output();
    const auto end = std::chrono::steady_clock::now();
    // A frame that waited on the network would wait for the 15 s timeout at least once; the day takes
    // about as long as without analytics (generous margins: this guards against waiting, it does not
    // time frames; the frame cost is measured in the benchmarks).
    EXPECT_LT(dayDone - start, baseline * 3 + std::chrono::seconds(10));
    // Quit waits at most its 2 s bound for the post in flight, then keeps the records.
    EXPECT_LT(end - dayDone, std::chrono::seconds(2) + std::chrono::seconds(8));
    EXPECT_NE(game.output().find("did not answer within 2000 ms at quit"), std::string::npos) << game.output();
    EXPECT_FALSE(Stored().empty());
}

TEST_F(AppAnalytics, UntrustedCertificateIsRefusedAndTheRecordsKeptUntilTheCaIsGiven) {
    testing_common::TestCertificate certificate;
    ASSERT_TRUE(certificate.Make(m_dir / "collector", "IP:127.0.0.1")) << certificate.error;
    TestCollector collector(&certificate);
    ASSERT_TRUE(collector.Start());
    ASSERT_EQ(collector.Url().rfind("https://", 0), 0u);

    const std::string first = Play(Args(collector.Url()));
    EXPECT_TRUE(collector.Posts().empty());
    EXPECT_NE(first.find("certificate"), std::string::npos) << first;
    const std::vector<std::string> kept = Stored();
    ASSERT_FALSE(kept.empty());

    Play(Args(collector.Url(), certificate.certificate.string()));
    const std::vector<std::string> delivered = DeliveredTexts(collector);
    ASSERT_GE(delivered.size(), kept.size());
    EXPECT_EQ(std::vector<std::string>(delivered.begin(), delivered.begin() + static_cast<long>(kept.size())), kept);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(AppAnalytics, PlainHttpToAnotherMachineIsRefusedAtTheCommandLine) {
    std::string output;
    const int code =
        testing_common::RunCommand(testing_common::Quote(PATROLDAY_EXECUTABLE) +
                                       " --headless --frames 1 --analytics-endpoint http://collector.example.com/e",
                                   output);
    EXPECT_EQ(code, 2);
    EXPECT_NE(output.find("use https://"), std::string::npos) << output;
}

} // namespace
