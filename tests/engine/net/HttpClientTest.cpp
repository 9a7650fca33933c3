// The HTTP client against real servers on 127.0.0.1 inside the test: plain HTTP and TLS with a
// throwaway self-signed certificate made here with openssl.

#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/common/GameProcess.h"
#include "tests/common/LoopbackServer.h"
#include "tests/engine/platform/ScopedTempDir.h"

namespace {

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using testing_common::LoopbackServer;
using testing_common::SilentListener;
using testing_common::TestCertificate;

// Polls until `done` holds; a guard deadline turns a hang into a failure instead of a stuck test.
template <class Done> bool PollUntil(HttpClient& client, Done done) {
    // A steady clock keeps the deadline unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // The condition is tested before each poll, so one that already holds returns without
        // running further completions. Completions run inside Poll, on the calling thread, so
        // `done` can read what they wrote without a lock.
        client.Poll();
        // The short sleep gives the server threads time to work and keeps the loop from spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Builds a request with the form content type but leaves the body as given: the caller must encode
// it beforehand.
HttpRequest Post(const std::string& url, std::string body = "a=1") {
    HttpRequest request;
    request.url = url;
    request.body = std::move(body);
    request.contentType = "application/x-www-form-urlencoded";
    return request;
}

TEST(NetHttpClient, PostsBodyAndHeadersAndCompletesOnThePollingThread) {
    LoopbackServer server;
    // Written by the handler on a server thread. They are read only after the response has
    // arrived, by which time the handler has finished with them.
    std::string seenBody, seenType, seenCustom, seenMethod;
    server.http().Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        seenBody = req.body;
        seenType = req.get_header_value("Content-Type");
        seenCustom = req.get_header_value("X-Test");
        seenMethod = req.method;
        res.status = 201;
        res.set_content("{\"ok\":true}", "application/json");
    });
    ASSERT_TRUE(server.Start());

    HttpClient client;
    // The body is already percent-encoded and must reach the server byte for byte. A client that
    // encoded it again would turn each % into %25.
    HttpRequest request = Post(server.Url("/collect"), "%7B%22a%22%3A1%7D");
    request.headers.emplace_back("X-Test", "yes");
    std::optional<HttpResponse> response;
    std::thread::id completedOn;
    const uint64_t id = client.Send(request, [&](const HttpResponse& r) {
        response = r;
        completedOn = std::this_thread::get_id();
    });
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(response.has_value()); // never completes inside Send
    ASSERT_TRUE(PollUntil(client, [&] { return response.has_value(); }));
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    // The response repeats the id that Send returned, so one callback can serve several requests
    // and still tell them apart.
    EXPECT_EQ(response->requestId, id);
    EXPECT_TRUE(response->Succeeded());
    EXPECT_EQ(response->status, 201);
    EXPECT_EQ(response->body, "{\"ok\":true}");
    EXPECT_EQ(seenMethod, "POST");
    EXPECT_EQ(seenBody, "%7B%22a%22%3A1%7D");
    EXPECT_EQ(seenType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seenCustom, "yes");
    EXPECT_TRUE(client.Idle());
}

TEST(NetHttpClient, ServerErrorIsAnAnswerNotANetworkError) {
    LoopbackServer server;
    server.http().Post("/collect", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("down", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    HttpClient client;
    std::optional<HttpResponse> response;
    client.Send(Post(server.Url("/collect")), [&](const HttpResponse& r) { response = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return response.has_value(); }));
    // Any HTTP status counts as an answer: networkError stays false and the status and body are
    // kept. Succeeded is the stricter test, so callers need both to tell a failing server from an
    // unreachable one.
    EXPECT_FALSE(response->networkError);
    EXPECT_FALSE(response->Succeeded());
    EXPECT_EQ(response->status, 500);
    EXPECT_EQ(response->body, "down");
}

TEST(NetHttpClient, RefusedConnectionAndRefusedRequests) {
    HttpClient client;
    std::vector<HttpResponse> responses;
    const auto keep = [&](const HttpResponse& r) { responses.push_back(r); };
    // A port nobody listens on (a listener opened and closed again).
    int port = 0;
    {
        SilentListener closed;
        port = closed.port();
    }
    client.Send(Post("http://127.0.0.1:" + std::to_string(port) + "/"), keep);
    // Schemes other than HTTP are refused through the same completion as a connection failure, so
    // callers have a single error path.
    client.Send(Post("ftp://127.0.0.1/"), keep);
    client.Send(Post("file:///etc/passwd"), keep);
    HttpRequest injected = Post("http://127.0.0.1:1/");
    // The line break in the value would end this header and add a Host line of its own to the
    // request, so the client must refuse it before sending.
    injected.headers.emplace_back("X-Evil", "a\r\nHost: elsewhere");
    client.Send(injected, keep);
    ASSERT_TRUE(PollUntil(client, [&] { return responses.size() == 4; }));
    for (const HttpResponse& r : responses) {
        EXPECT_TRUE(r.networkError);
        EXPECT_FALSE(r.error.empty());
        // Status 0 means that no HTTP answer was received, and the error text gives the reason.
        EXPECT_EQ(r.status, 0);
    }
}

TEST(NetHttpClient, BoundedInFlightOthersWaitInOrder) {
    LoopbackServer server;
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    // Atomic because several handler threads raise it while the test thread reads it.
    std::atomic<int> arrived{0};
    server.http().Post("/slow", [&](const httplib::Request& req, httplib::Response& res) {
        ++arrived;
        std::unique_lock lock(mutex);
        // Holds each handler until the test opens the gate, which keeps the first two requests in
        // flight long enough to be counted. The predicate also lets a handler that arrives after
        // the opening go straight through.
        released.wait(lock, [&] { return open; });
        res.set_content(req.body, "text/plain");
    });
    ASSERT_TRUE(server.Start());

    engine::net::HttpClientSettings settings;
    // With six requests the limits split them into two in flight, one waiting and three refused.
    settings.maxInFlight = 2;
    settings.maxQueued = 3;
    HttpClient client(settings);
    std::vector<std::string> order;
    std::vector<HttpResponse> refused;
    for (int i = 0; i < 6; ++i) {
        // Each body is its index and the server echoes it, so the answers reveal the order of
        // completion.
        client.Send(Post(server.Url("/slow"), std::to_string(i)), [&](const HttpResponse& r) {
            if (r.Succeeded()) {
                order.push_back(r.body);
            } else {
                refused.push_back(r);
            }
        });
    }
    // All six are sent before the first poll: three fill the waiting queue and the other three are
    // refused; the first poll starts two of the three, and the third waits its turn.
    ASSERT_TRUE(PollUntil(client, [&] { return arrived.load() == 2; }));
    EXPECT_EQ(client.InFlight(), 2u);
    EXPECT_EQ(client.Queued(), 1u);
    EXPECT_EQ(refused.size(), 3u);
    {
        // The flag is set under the mutex, so a handler that has just tested it but is not yet
        // waiting cannot miss the wake-up.
        std::lock_guard lock(mutex);
        open = true;
    }
    released.notify_all();
    ASSERT_TRUE(PollUntil(client, [&] { return order.size() == 3; }));
    // Three arrivals in total: the refused requests never reached the server, and the waiting one
    // did once a slot became free.
    EXPECT_EQ(arrived.load(), 3);
    // Only the last place is fixed, since the first two run at the same time and may finish in
    // either order.
    EXPECT_EQ(order.back(), "2"); // the waiting one went last
}

TEST(NetHttpClient, TotalTimeoutEndsASilentServer) {
    SilentListener silent; // accepts connections (in its backlog) and never answers
    HttpClient client;
    HttpRequest request = Post("http://127.0.0.1:" + std::to_string(silent.port()) + "/");
    // Far below the 20 second guard in PollUntil, so a missing timeout fails the test instead of
    // passing slowly.
    request.totalTimeoutMs = 300;
    std::optional<HttpResponse> response;
    client.Send(request, [&](const HttpResponse& r) { response = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return response.has_value(); }));
    EXPECT_TRUE(response->networkError);
    // A timeout is reported as a network error and not as a cancellation, which is kept for
    // requests the client's owner gave up.
    EXPECT_FALSE(response->cancelled);
    EXPECT_NE(response->error.find("timed out"), std::string::npos) << response->error;
}

TEST(NetHttpClient, DrainCancelsWhatOutlivesItsBound) {
    SilentListener silent;
    LoopbackServer server;
    server.http().Post("/fast",
                       [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    ASSERT_TRUE(server.Start());
    HttpClient client;
    std::vector<HttpResponse> responses;
    // The silent request is sent first but must finish last, so the order of the responses shows
    // that it does not hold up the fast one.
    client.Send(Post("http://127.0.0.1:" + std::to_string(silent.port()) + "/"),
                [&](const HttpResponse& r) { responses.push_back(r); });
    client.Send(Post(server.Url("/fast")), [&](const HttpResponse& r) { responses.push_back(r); });
    // Drain runs the completions itself, with no Poll from the caller. It waits up to the bound,
    // cancels what is left and returns how many it cancelled, leaving the client idle.
    const size_t cancelled = client.Drain(std::chrono::milliseconds(300));
    EXPECT_EQ(cancelled, 1u);
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_TRUE(responses[0].Succeeded()); // the fast one finished inside the bound
    EXPECT_TRUE(responses[1].cancelled);
    EXPECT_TRUE(client.Idle());
}

TEST(NetHttpClient, CancelRunsTheCompletionOnceAndDestructorRunsNone) {
    SilentListener silent;
    const std::string url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
    int calls = 0;
    {
        HttpClient client;
        const uint64_t id = client.Send(Post(url), [&](const HttpResponse& r) {
            ++calls;
            EXPECT_TRUE(r.cancelled);
        });
        // Polling first starts the request, so Cancel acts on a transfer under way and not on a
        // queued entry.
        client.Poll();
        EXPECT_TRUE(client.Cancel(id));
        // The id is no longer known after the first cancel, so a second one reports false and does
        // not run the completion again.
        EXPECT_FALSE(client.Cancel(id));
        // No poll happens after the cancel, so the completion must have run inside Cancel itself.
        EXPECT_EQ(calls, 1);
        client.Send(Post(url), [&](const HttpResponse&) { ++calls; });
        // This request is still open when the client goes out of scope. The destructor drops it
        // without calling back, which matters to owners whose captured objects may already be
        // gone. The counter lives outside the scope so that it can be checked afterwards.
        client.Poll();
    }
    EXPECT_EQ(calls, 1);
}

TEST(NetHttpClient, AnswerLargerThanTheLimitIsAnError) {
    LoopbackServer server;
    server.http().Post("/big", [](const httplib::Request&, httplib::Response& res) {
        // Ten bytes above the limit is enough to trip it. The client must report an error and not
        // hand over a cut-off body as if it were complete.
        res.set_content(std::string(HttpClient::MAX_RESPONSE_BYTES + 10, 'x'), "text/plain");
    });
    ASSERT_TRUE(server.Start());
    HttpClient client;
    std::optional<HttpResponse> response;
    client.Send(Post(server.Url("/big")), [&](const HttpResponse& r) { response = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return response.has_value(); }));
    EXPECT_TRUE(response->networkError);
    EXPECT_NE(response->error.find("larger"), std::string::npos) << response->error;
}

// Prepares two self-signed certificates so that trust and host name can be tested apart: one names
// the loopback address and localhost, the other only a different host.
class NetHttpClientTls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.Path().empty());
        ASSERT_TRUE(m_localhost.Make(m_dir.Path() / "localhost", "IP:127.0.0.1,DNS:localhost")) << m_localhost.error;
        ASSERT_TRUE(m_other.Make(m_dir.Path() / "other", "DNS:collector.invalid")) << m_other.error;
    }
    // Uses a new client for each call, so no connection or trust setting carries over from an
    // earlier one. If the wait runs out, the optional comes back empty and the caller's has_value
    // check stops the test.
    std::optional<HttpResponse> PostTo(LoopbackServer& server, const std::string& caFile) {
        HttpClient client;
        HttpRequest request = Post(server.Url("/collect"));
        request.caFile = caFile;
        std::optional<HttpResponse> response;
        client.Send(request, [&](const HttpResponse& r) { response = r; });
        EXPECT_TRUE(PollUntil(client, [&] { return response.has_value(); }));
        return response;
    }
    // Declared before the certificates, whose files lie under it, so it is created first and
    // destroyed last.
    testing_support::ScopedTempDir m_dir;
    TestCertificate m_localhost;
    TestCertificate m_other;
};

TEST_F(NetHttpClientTls, UntrustedCertificateIsRefusedTrustedOneDelivers) {
    LoopbackServer server(m_localhost);
    int hits = 0;
    server.http().Post("/collect", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("ok", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    // Searching backwards from position 0 makes rfind a starts-with test. It guards against the
    // server falling back to plain HTTP, where the certificate checks would mean nothing.
    ASSERT_EQ(server.Url("/").rfind("https://", 0), 0u);

    const std::optional<HttpResponse> untrusted = PostTo(server, "");
    ASSERT_TRUE(untrusted.has_value());
    EXPECT_TRUE(untrusted->networkError);
    EXPECT_NE(untrusted->error.find("certificate"), std::string::npos) << untrusted->error;
    // The handshake fails before the request is sent, so the handler never sees the body.
    EXPECT_EQ(hits, 0);

    // A self-signed certificate is its own issuer, so passing it as the CA file is enough to trust
    // it. The same server then accepts the request, which shows that trust alone caused the
    // earlier refusal.
    const std::optional<HttpResponse> trusted = PostTo(server, m_localhost.certificate.string());
    ASSERT_TRUE(trusted.has_value());
    EXPECT_TRUE(trusted->Succeeded()) << trusted->error;
    EXPECT_EQ(hits, 1);
}

TEST_F(NetHttpClientTls, TrustedCertificateForAnotherHostIsRefused) {
    LoopbackServer server(m_other);
    int hits = 0;
    server.http().Post("/collect", [&](const httplib::Request&, httplib::Response&) { ++hits; });
    ASSERT_TRUE(server.Start());
    // The certificate is trusted here, so the name check is the only thing left to fail: it names
    // collector.invalid, while the server is reached at the loopback address.
    const std::optional<HttpResponse> response = PostTo(server, m_other.certificate.string());
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->networkError);
    EXPECT_EQ(hits, 0);
}

} // namespace
