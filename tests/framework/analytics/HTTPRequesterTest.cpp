// The JSON requester against a server on 127.0.0.1: the request's form, parsing, errors, and that a
// newer request never receives an older answer.

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "framework/analytics/HTTPRequester.h"
#include "framework/analytics/ProjectStarterData.h"
#include "tests/common/LogCapture.h"
#include "tests/common/LoopbackServer.h"
#include "tests/framework/analytics/AnalyticsFixture.h"

namespace {

using namespace ZBAnalytics::Analytics;

// Collects what the requester's two events deliver. Each response is counted, but lastProject
// changes only when the data is a ProjectStarterData, so another ServerData type raises the count
// and leaves the text as it was. Errors are kept apart, so a test can tell an error from an
// answer.
struct Listener {
    void OnResponse(const ServerData& data) {
        ++responses;
        if (const auto* starter = dynamic_cast<const ProjectStarterData*>(&data)) {
            lastProject = starter->prototypeSettings.projectSettings.dump();
        }
    }
    void OnError(const std::string& error) { errors.push_back(error); }
    int responses = 0;
    std::string lastProject;
    std::vector<std::string> errors;
};

class AnalyticsRequester : public testing_analytics::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // The events are static members of HTTPRequester and outlive each test, while m_listener
        // dies with the fixture. Each subscription made here therefore needs its match in
        // TearDown, or a later test would raise the event on a dead object.
        HTTPRequester::HTTPResponseReceived.Subscribe(&m_listener, &Listener::OnResponse);
        HTTPRequester::HTTPErrorReceived.Subscribe(&m_listener, &Listener::OnError);
    }
    void TearDown() override {
        // The requester's connection is kept alive: close it before the server, which would wait for it.
        HTTPRequester::Shutdown();
        m_server.reset();
        HTTPRequester::HTTPResponseReceived.Unsubscribe(&m_listener, &Listener::OnResponse);
        HTTPRequester::HTTPErrorReceived.Unsubscribe(&m_listener, &Listener::OnError);
        AnalyticsTest::TearDown();
    }
    Listener m_listener;
    std::unique_ptr<testing_common::LoopbackServer> m_server = std::make_unique<testing_common::LoopbackServer>();
};

TEST_F(AnalyticsRequester, PostsJsonHeaderWithoutBodyAndParsesTheAnswer) {
    testing_common::LoopbackServer& server = *m_server;
    // The body starts as "<unset>" so that the later check for "" proves the handler ran and saw
    // an empty body, not merely that nothing was written here.
    std::string method, type, body = "<unset>";
    server.http().Post("/starter", [&](const httplib::Request& req, httplib::Response& res) {
        method = req.method;
        type = req.get_header_value("Content-Type");
        body = req.body;
        // Only projectSettings is well formed for its place: buildSettings and cpiSettings are
        // numbers and "unknown" is an extra key. The answer must still arrive as one response with
        // the good part intact.
        res.set_content(R"({"prototypeSettings": {"projectSettings": {"name": "patrol"}, "buildSettings": 3},
                            "cpiSettings": 7, "unknown": [1, 2]})",
                        "application/json");
    });
    ASSERT_TRUE(server.Start());
    HTTPRequester::GetData(server.Url("/starter"), std::make_shared<ProjectStarterData>());
    // The id is non-zero while a request is under way and back to 0 once its answer is handled,
    // which the last line of this test checks.
    EXPECT_NE(HTTPRequester::ActiveRequest(), 0u);
    // Waits for a response or an error, so an unexpected error ends the wait at once and shows up
    // in the next check instead of as a timeout.
    ASSERT_TRUE(PollUntil([&] { return m_listener.responses + m_listener.errors.size() > 0; }));
    EXPECT_EQ(m_listener.responses, 1);
    EXPECT_EQ(m_listener.lastProject, R"({"name":"patrol"})");
    EXPECT_EQ(method, "POST");
    EXPECT_EQ(type, "application/json");
    EXPECT_EQ(body, "");
    EXPECT_EQ(HTTPRequester::ActiveRequest(), 0u);
}

TEST_F(AnalyticsRequester, ANewerRequestNeverReceivesTheOlderAnswer) {
    testing_common::LoopbackServer& server = *m_server;
    std::atomic<bool> releaseSlow{false};
    server.http().Post("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // Holds the first answer back until the test releases it, which fixes the order of the
        // answers. The server has to serve /fast while this handler is still waiting.
        while (!releaseSlow.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        res.set_content(R"({"prototypeSettings": {"projectSettings": {"which": "old"}}})", "application/json");
    });
    server.http().Post("/fast", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"prototypeSettings": {"projectSettings": {"which": "new"}}})", "application/json");
    });
    ASSERT_TRUE(server.Start());
    HTTPRequester::PostRequest(server.Url("/slow"), std::make_shared<ProjectStarterData>());
    const uint64_t old = HTTPRequester::ActiveRequest();
    HTTPRequester::PostRequest(server.Url("/fast"), std::make_shared<ProjectStarterData>());
    // The second request takes over the active id while the first is still unanswered; a changed
    // id is what tells the old request from the new one.
    EXPECT_NE(HTTPRequester::ActiveRequest(), old);
    ASSERT_TRUE(PollUntil([&] { return m_listener.responses > 0; }));
    // Released only after the new answer has been counted, so the old answer surely comes second.
    releaseSlow = true;
    // Let the old answer come back in case it still could; it must be ignored.
    for (int i = 0; i < 50; ++i) {
        // Fifty rounds with a 2 ms sleep give the old answer at least 100 ms to arrive and be
        // handled. Without the polling, the unchanged count below would prove little.
        engine::net::HttpClient::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(m_listener.responses, 1);
    EXPECT_EQ(m_listener.lastProject, R"({"which":"new"})");
    EXPECT_TRUE(m_listener.errors.empty()); // the replaced one is not reported as an error either
}

TEST_F(AnalyticsRequester, NetworkErrorIsLoggedAndRaised) {
    int port = 0;
    {
        // Opened only to obtain a port number. The inner scope closes the listener before the
        // request is sent, so nothing of this test answers on that port any more.
        testing_common::SilentListener closed;
        port = closed.port();
    }
    testing_common::LogCapture log;
    HTTPRequester::PostRequest("http://127.0.0.1:" + std::to_string(port) + "/x",
                               std::make_shared<ProjectStarterData>());
    ASSERT_TRUE(PollUntil([&] { return !m_listener.errors.empty(); }));
    EXPECT_EQ(m_listener.responses, 0);
    EXPECT_TRUE(log.HasContaining("Error While Sending: ", engine::LogLevel::Error));
}

TEST_F(AnalyticsRequester, FailureStatusIsParsedUnreadableAnswerIsAnError) {
    testing_common::LoopbackServer& server = *m_server;
    server.http().Post("/500", [](const httplib::Request&, httplib::Response& res) {
        // A failure status alone is not an error: the body is valid JSON, so this answer is
        // counted as a response.
        res.status = 500;
        res.set_content(R"({"editorToolSettings": {"x": 1}})", "application/json");
    });
    server.http().Post("/garbage", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>oops</html>", "text/html");
    });
    ASSERT_TRUE(server.Start());
    HTTPRequester::PostRequest(server.Url("/500"), std::make_shared<ProjectStarterData>());
    // The first answer must be in before the next request starts, because a newer request replaces
    // the one under way and the first would never be counted.
    ASSERT_TRUE(PollUntil([&] { return m_listener.responses > 0; }));
    HTTPRequester::PostRequest(server.Url("/garbage"), std::make_shared<ProjectStarterData>());
    ASSERT_TRUE(PollUntil([&] { return !m_listener.errors.empty(); }));
    // Still 1 from the /500 answer: the unreadable one raised an error and no response.
    EXPECT_EQ(m_listener.responses, 1);
}

TEST(AnalyticsServerData, ReadsObjectsAndRefusesEverythingElse) {
    // Passed as a sample of the wanted type: the parsed result is a new object that casts to
    // ProjectStarterData.
    const ProjectStarterData type;
    // An array is valid JSON but not an object, an empty text is no JSON at all, and the third is
    // cut off after the colon. All three give null.
    EXPECT_EQ(HTTPRequester::ParseData("[1,2]", type), nullptr);
    EXPECT_EQ(HTTPRequester::ParseData("", type), nullptr);
    EXPECT_EQ(HTTPRequester::ParseData("{\"a\":", type), nullptr);
    const auto data = HTTPRequester::ParseData(R"({"desktopToolSettings": {"k": "v"}, "cpiSettings": null})", type);
    const auto* starter = dynamic_cast<const ProjectStarterData*>(data.get());
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->desktopToolSettings.values.dump(), R"({"k":"v"})");
    // A null section is read like an absent one and leaves its settings empty, without spoiling
    // desktopToolSettings beside it.
    EXPECT_TRUE(starter->cpiSettings.projectSettings.empty());
    // An object with no keys is accepted, and the base ServerData can be created from it too.
    EXPECT_NE(ServerData().CreateFromJSON("{}"), nullptr);
}

} // namespace
