#pragma once
// Asynchronous HTTP(S) on libcurl's multi interface. Send() queues a request and returns at once;
// Poll(), called once per frame on the main thread, moves the transfers on without waiting and runs
// each finished request's completion there. No frame ever waits on the network: connecting, TLS,
// sending and receiving all happen inside Poll's non-blocking step (names resolve on curl's own
// resolver thread). Only Drain(), meant for quit, waits, and only up to the bound it is given.
//
// Safety: TLS certificate and host-name checks are always on and cannot be switched off; a request
// may name a CA file (PEM) to trust instead of the system's store, for a private collector. Only
// http:// and https:// are spoken, redirects are not followed, and an answer is cut off (as an error)
// past MAX_RESPONSE_BYTES.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace engine::net {

struct HttpRequest {
    std::string method = "POST"; // "POST", "GET" or another verb
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers; // name, value
    std::string contentType;                                  // sent as Content-Type when not empty
    std::string body;                                         // sent as is (POST with an empty body when empty)
    std::string caFile;          // PEM file of certificates to trust instead of the system's store; empty: system
    int connectTimeoutMs = 5000; // giving up on connecting (TCP and TLS)
    int totalTimeoutMs = 15000;  // giving up on the whole exchange
};

struct HttpResponse {
    uint64_t requestId = 0;
    long status = 0;           // the HTTP status; 0 when no answer arrived
    std::string body;          // the answer's bytes
    std::string error;         // why the exchange failed; empty when an answer (of any status) arrived
    bool networkError = false; // no usable answer: refused, TLS refused, timed out, cancelled, too large
    bool cancelled = false;    // Cancel, CancelAll, Drain's bound or the client's end
    // An answer arrived and its status is 2xx.
    bool Succeeded() const { return !networkError && status >= 200 && status < 300; }
};

struct HttpClientSettings {
    size_t maxInFlight = 4; // transfers running at once; later requests wait in order
    size_t maxQueued = 64;  // waiting requests beyond this are refused (they complete with an error)
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    static constexpr size_t MAX_RESPONSE_BYTES = 1 << 20;

    explicit HttpClient(HttpClientSettings settings = {});
    // Ends every transfer without running completions (their owners are going too).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request; returns its id (never 0). The completion runs in a later Poll (or Cancel,
    // CancelAll, Drain), exactly once, on the caller's thread. A refused request (queue full, a scheme
    // other than http/https) also completes there, with networkError and the reason.
    uint64_t Send(HttpRequest request, Completion completion);
    // Advances every transfer without waiting and runs the completions of those that ended.
    void Poll();
    // Ends one request now; its completion runs before this returns, with `cancelled`. False when the
    // id is unknown or already complete.
    bool Cancel(uint64_t id);
    void CancelAll();
    // For quit: keeps transfers moving (waiting on their sockets) until all are done or `bound` has
    // passed, then cancels the rest. Returns how many were cancelled.
    size_t Drain(std::chrono::milliseconds bound);

    size_t InFlight() const { return m_running.size(); }
    size_t Queued() const { return m_waiting.size(); }
    bool Idle() const { return m_running.empty() && m_waiting.empty() && m_finished.empty(); }

    // Polls every live client; the frame system that Install adds calls it once per frame.
    static void PollAll();
    // Before the process stops (suspension): keeps every client's transfers moving until all are
    // done or `bound` has passed, cancelling nothing. True when all finished.
    static bool WaitAll(std::chrono::milliseconds bound);
    // Adds that system to `world` (before the components' Update, so completions land in the frame).
    static void Install(World& world);

private:
    struct Transfer;

    void StartWaiting();
    void Start(std::unique_ptr<Transfer> transfer);
    void CollectDone();
    void RunFinished();
    std::unique_ptr<Transfer> TakeRunning(void* easy);

    HttpClientSettings m_settings;
    void* m_multi = nullptr; // CURLM
    uint64_t m_nextId = 1;
    std::deque<std::unique_ptr<Transfer>> m_waiting;
    std::vector<std::unique_ptr<Transfer>> m_running;
    // Ended transfers whose completion has not run yet (refused requests wait here for the next Poll).
    std::deque<std::pair<Completion, HttpResponse>> m_finished;
    bool m_runningCompletions = false;
};

} // namespace engine::net
