#pragma once
// Shared set-up of the analytics tests: an in-memory save store behind the hub, fake wall and
// monotonic clocks, every static of the analytics layer reset, and a collector on 127.0.0.1 that
// keeps each POST it receives and answers with the status the test sets.

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/SaveData/SaveDataManager.h"
#include "tests/common/LoopbackServer.h"

namespace testing_analytics {

struct Post {
    std::string contentType;
    std::string body;                 // as received (form-encoded)
    std::vector<std::string> records; // the JSON texts it decoded into
    int status = 0;                   // what the collector answered
};

// A collector on 127.0.0.1 (HTTPS with a certificate): "/collect" keeps every POST and answers `status`
// (200 by default).
class TestCollector {
public:
    explicit TestCollector(const testing_common::TestCertificate* tls = nullptr);
    bool Start(int port = 0) { return m_server->Start(port); }
    void Stop() { m_server->Stop(); }
    std::string Url() const { return m_server->Url("/collect"); }
    int port() const { return m_server->port(); }
    std::vector<Post> Posts() const;
    // Every record of every POST answered 2xx, in arrival order, parsed.
    std::vector<nlohmann::json> Delivered() const;
    std::atomic<int> status{200};
    // The first this many posts are answered 500 whatever `status` says.
    std::atomic<int> failFirst{0};
    // Bodies longer than this are answered 413, as size-limited collectors do.
    std::atomic<size_t> maxBody{SIZE_MAX};

private:
    mutable std::mutex m_mutex;
    std::vector<Post> m_posts;
    std::unique_ptr<testing_common::LoopbackServer> m_server;
};

class AnalyticsTest : public ::testing::Test {
protected:
    static constexpr int64_t START_TIME_MS = 1700000000000;

    void SetUp() override;
    void TearDown() override;

    void AdvanceClock(int64_t ms) { s_now += ms; }
    void AdvanceMonotonic(int64_t ms) { s_monotonic += ms; }
    // Polls every HTTP client until `done` holds (a guard deadline fails the test instead of hanging).
    template <class Done> bool PollUntil(Done done);
    // A fresh store over the same stored preferences, as the next run sees it (the old one saves first).
    void RestartStore();

    std::unique_ptr<ZBCore::SaveData::SaveDataManager> m_store;
    static inline int64_t s_now = START_TIME_MS;
    static inline int64_t s_monotonic = 1000;
};

bool PollAllUntil(const std::function<bool()>& done);

template <class Done> bool AnalyticsTest::PollUntil(Done done) {
    return PollAllUntil(done);
}

// The keys of a record text, in order.
std::vector<std::string> KeysOf(const std::string& recordText);

} // namespace testing_analytics
