/*
 * Runs HTTP requests without blocking the frame, on a curl multi handle that is driven by polling.
 * Send queues a request, Poll moves it from waiting to running and on to finished, and RunFinished
 * then calls its completion. Refused and cancelled requests go through the same finished queue, so
 * callers see one kind of result. A static list of live clients lets PollAll serve them all from
 * one world system. Apart from curl's global setup nothing here is synchronised, so clients must
 * be made, used and destroyed on one thread.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace engine::net {

// One request from Send to its completion. Curl keeps raw pointers to this object's buffer, body
// and error text, so it lives on the heap and only its unique_ptr moves between queues.
struct HttpClient::Transfer {
    uint64_t id = 0;
    HttpRequest request;
    Completion completion;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy != nullptr) {
            // The easy handle goes first because it still refers to the header list.
            curl_easy_cleanup(easy);
        }
        if (headers != nullptr) {
            curl_slist_free_all(headers);
        }
    }
};

namespace {

// Never destroyed: a client owned by a static may go after every function-local static has.
std::vector<HttpClient*>& LiveClients() {
    static auto* s_clients = new std::vector<HttpClient*>();
    return *s_clients;
}

void GlobalInit() {
    static std::once_flag s_once;
    // Curl's global setup must precede the other curl calls and should run once per process,
    // however many clients are made.
    std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasScheme(const std::string& url, std::string_view scheme) {
    if (url.size() < scheme.size()) {
        return false;
    }
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) {
            return false;
        }
    }
    return true;
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// Why a request cannot be sent at all; empty when it can.
std::string Refusal(const HttpRequest& request) {
    if (!HasScheme(request.url, "http://") && !HasScheme(request.url, "https://")) {
        return "only http:// and https:// addresses are spoken";
    }
    if (HasLineBreak(request.url) || HasLineBreak(request.method) || HasLineBreak(request.contentType)) {
        return "a line break in the address, method or content type";
    }
    for (const auto& [name, value] : request.headers) {
        // A line break would end the header line early and turn the rest into another one; a colon
        // in the name would shift where the value starts.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            return "a malformed header";
        }
    }
    return {};
}

size_t OnReceive(char* data, size_t size, size_t count, void* user) {
    auto* received = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the stored body never exceeds the limit and the piece that
    // would cross it is dropped whole.
    if (received->size() + bytes > HttpClient::MAX_RESPONSE_BYTES) {
        return 0; // curl ends the transfer with a write error
    }
    received->append(data, bytes);
    return bytes;
}

} // namespace

HttpClient::HttpClient(HttpClientSettings settings) : m_settings(settings) {
    GlobalInit();
    // With a limit of 0 StartWaiting would never start a request.
    m_settings.maxInFlight = std::max<size_t>(m_settings.maxInFlight, 1);
    m_multi = curl_multi_init();
    LiveClients().push_back(this);
}

HttpClient::~HttpClient() {
    auto& clients = LiveClients();
    // Leaves the live list first, so PollAll can no longer find this client.
    clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    for (auto& transfer : m_running) {
        // Each easy handle must leave the multi handle before clearing the list cleans it up, and
        // the multi handle itself goes last. Completions still pending are dropped without being
        // called.
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), transfer->easy);
    }
    m_running.clear();
    m_waiting.clear();
    m_finished.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

uint64_t HttpClient::Send(HttpRequest request, Completion completion) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = m_nextId++;
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);
    const uint64_t id = transfer->id;
    std::string refusal = Refusal(transfer->request);
    // Only waiting requests count against maxQueued; those already running do not.
    if (refusal.empty() && m_waiting.size() >= m_settings.maxQueued) {
        refusal = fmt::format("{} requests are already waiting", m_waiting.size());
    }
    if (!refusal.empty()) {
        HttpResponse response;
        response.requestId = id;
        response.networkError = true;
        response.error = std::move(refusal);
        // The refusal is queued rather than reported from inside Send, so the caller has the id
        // before its completion runs.
        m_finished.emplace_back(std::move(transfer->completion), std::move(response));
        return id;
    }
    m_waiting.push_back(std::move(transfer));
    return id;
}

// Starts requests in the order they were sent until maxInFlight are running.
void HttpClient::StartWaiting() {
    while (!m_waiting.empty() && m_running.size() < m_settings.maxInFlight) {
        std::unique_ptr<Transfer> transfer = std::move(m_waiting.front());
        m_waiting.pop_front();
        Start(std::move(transfer));
    }
}

void HttpClient::Start(std::unique_ptr<Transfer> transfer) {
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    const HttpRequest& r = transfer->request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is handed to the caller as an ordinary response with its 3xx status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Never switched off, whatever the request says.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate name the host being contacted.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, r.caFile.c_str());
        // Clearing the directory leaves the given file as the source of authorities, instead of
        // adding it to the system's.
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    // A proxy set in the environment must not see traffic meant for this machine.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    // Curl reads 0 as its own default for connecting and as no limit at all for the total time, so
    // both are raised to at least 1 ms.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(r.connectTimeoutMs, 1)));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(r.totalTimeoutMs, 1)));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnReceive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->received);
    const std::string agent = fmt::format("PatrolDay/{}", Application::version());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());

    if (r.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        if (r.method != "POST") {
            // Changes only the verb; the body options below still make curl send the request the
            // way it sends a POST.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        } else {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        }
        // The explicit size lets a body contain zero bytes. Curl does not copy the body, so it
        // must stay unchanged in the transfer until the end.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
    }
    // No "Expect: 100-continue" round trip for larger bodies: the collector answers once.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    if (!r.contentType.empty()) {
        transfer->headers = curl_slist_append(transfer->headers, ("Content-Type: " + r.contentType).c_str());
    }
    for (const auto& [name, value] : r.headers) {
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    // Curl does not copy this list either; the transfer frees it in its destructor.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy);
    m_running.push_back(std::move(transfer));
}

// Takes a transfer out of both the running list and the multi handle, so the two stay in step.
// Returns null for a handle that is not in the list.
std::unique_ptr<HttpClient::Transfer> HttpClient::TakeRunning(void* easy) {
    auto it = std::find_if(m_running.begin(), m_running.end(), [easy](const auto& t) { return t->easy == easy; });
    if (it == m_running.end()) {
        return nullptr;
    }
    std::unique_ptr<Transfer> transfer = std::move(*it);
    m_running.erase(it);
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), transfer->easy);
    return transfer;
}

void HttpClient::CollectDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Copied now because the message is no longer valid once TakeRunning removes its handle.
        const CURLcode result = message->data.result;
        std::unique_ptr<Transfer> transfer = TakeRunning(message->easy_handle);
        if (transfer == nullptr) {
            continue;
        }
        HttpResponse response;
        response.requestId = transfer->id;
        // The status stays 0 when no response line arrived, for example after a failed connection.
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (result != CURLE_OK) {
            response.networkError = true;
            // OnReceive's refusal shows up as a write error. A piece holds at most
            // CURL_MAX_WRITE_SIZE bytes, so a refused one implies that the stored size is within
            // that distance of the limit.
            if (result == CURLE_WRITE_ERROR && transfer->received.size() + CURL_MAX_WRITE_SIZE > MAX_RESPONSE_BYTES) {
                response.error = fmt::format("the answer is larger than {} bytes", MAX_RESPONSE_BYTES);
            } else {
                response.error = transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : curl_easy_strerror(result);
            }
        }
        // Moved only after the size test above has used it. After a failure the body holds
        // whatever had arrived by then.
        response.body = std::move(transfer->received);
        m_finished.emplace_back(std::move(transfer->completion), std::move(response));
    }
}

void HttpClient::RunFinished() {
    // A completion may send, cancel or poll; the outer loop runs what those add.
    if (m_runningCompletions) {
        return;
    }
    m_runningCompletions = true;
    while (!m_finished.empty()) {
        // Taken off the queue before the call, because the completion may add entries to it.
        auto [completion, response] = std::move(m_finished.front());
        m_finished.pop_front();
        if (completion) {
            completion(response);
        }
    }
    m_runningCompletions = false;
}

void HttpClient::Poll() {
    StartWaiting();
    if (!m_running.empty()) {
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(m_multi), &running);
        CollectDone();
        // Fills the slots just freed, so these requests are already registered when the next Poll
        // drives curl.
        StartWaiting();
    }
    // Completions run last, when the running and waiting lists are settled and may be changed by
    // them.
    RunFinished();
}

// Finds the request among the running or waiting ones and finishes it as cancelled. Returns false
// for an unknown id and for a request already in the finished queue, whose own result still
// stands. Called outside a completion, it runs the cancelled request's completion before
// returning; called inside one, it leaves that to the outer loop.
bool HttpClient::Cancel(uint64_t id) {
    std::unique_ptr<Transfer> transfer;
    if (auto it = std::find_if(m_running.begin(), m_running.end(), [id](const auto& t) { return t->id == id; });
        it != m_running.end()) {
        transfer = TakeRunning((*it)->easy);
    } else if (auto w = std::find_if(m_waiting.begin(), m_waiting.end(), [id](const auto& t) { return t->id == id; });
               w != m_waiting.end()) {
        transfer = std::move(*w);
        m_waiting.erase(w);
    }
    if (transfer == nullptr) {
        return false;
    }
    HttpResponse response;
    response.requestId = id;
    response.networkError = true;
    response.cancelled = true;
    response.error = "cancelled";
    m_finished.emplace_back(std::move(transfer->completion), std::move(response));
    RunFinished();
    return true;
}

void HttpClient::CancelAll() {
    // The ids are gathered first because Cancel changes both lists and may run completions that
    // send more. Requests sent that way are not cancelled here.
    std::vector<uint64_t> ids;
    for (const auto& t : m_running) {
        ids.push_back(t->id);
    }
    for (const auto& t : m_waiting) {
        ids.push_back(t->id);
    }
    for (uint64_t id : ids) {
        Cancel(id);
    }
    // Also delivers finished results when there was nothing to cancel.
    RunFinished();
}

// Polls until nothing is running or waiting, or the bound has passed, then cancels the rest and
// returns how many there were. Even a bound of 0 gives one Poll.
size_t HttpClient::Drain(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
        Poll();
        if (m_running.empty() && m_waiting.empty()) {
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        int ready = 0;
        // Sleeps until a socket is ready, but at most 50 ms: with 120 ms left it waits up to 50,
        // with 30 left up to 30.
        curl_multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, static_cast<int>(std::min<int64_t>(left.count(), 50)),
                        &ready);
    }
    // Counted before CancelAll empties the lists.
    const size_t left = m_running.size() + m_waiting.size();
    CancelAll();
    return left;
}

void HttpClient::PollAll() {
    // A completion may destroy a client (or make one): walk a copy and skip the ones that went.
    const std::vector<HttpClient*> clients = LiveClients();
    for (HttpClient* client : clients) {
        const auto& live = LiveClients();
        // Compares addresses only, so a client that is already gone is never dereferenced.
        if (std::find(live.begin(), live.end(), client) != live.end()) {
            client->Poll();
        }
    }
}

// Polls every client until all are idle, and returns false if the bound passes first. Unlike Drain
// it cancels nothing, so unfinished requests carry on with later polls.
bool HttpClient::WaitAll(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
        PollAll();
        const auto& clients = LiveClients();
        const bool busy = std::any_of(clients.begin(), clients.end(), [](const HttpClient* c) { return !c->Idle(); });
        if (!busy) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // A short sleep rather than one client's socket wait: any client may be the one that is busy.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void HttpClient::Install(World& world) {
    // One system serves all clients, whichever world it is added to.
    world.AddSystem(FramePhase::PreUpdate, [] { PollAll(); });
}

} // namespace engine::net
