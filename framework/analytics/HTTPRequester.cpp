/*
 * Sends a POST through one shared client and turns its completion into one of two events.
 * PostRequest stores the expected record kind and the request's id; Request_Completed compares
 * ids, parses the body with that kind and raises either the response or the error. GetData and
 * HTTPRequest are other names for the same path. All of this state is static and has no lock, so
 * calls belong on the thread that polls for completions.
 */
#include "framework/analytics/HTTPRequester.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

namespace ZBAnalytics::Analytics {
namespace {

std::unique_ptr<engine::net::HttpClient> s_client;

} // namespace

// Made on first use, and made again if a request follows Shutdown.
engine::net::HttpClient& HTTPRequester::Client() {
    if (s_client == nullptr) {
        s_client = std::make_unique<engine::net::HttpClient>();
    }
    return *s_client;
}

void HTTPRequester::GetData(const std::string& url, std::shared_ptr<const ServerData> serverDataType) {
    PostRequest(url, std::move(serverDataType));
}

void HTTPRequester::HTTPRequest(const std::string& url, std::shared_ptr<const ServerData> serverDataType) {
    PostRequest(url, std::move(serverDataType));
}

void HTTPRequester::PostRequest(const std::string& url, std::shared_ptr<const ServerData> dataType) {
    // The new kind can replace the old one before the cancel, because a completion of the old
    // request is dropped by its id before parsing.
    s_dataType = std::move(dataType);
    engine::net::HttpClient& client = Client();
    // The request in flight is replaced: forget it first, so that its cancelled completion is ignored.
    const uint64_t previous = s_activeWebRequest;
    s_activeWebRequest = 0;
    if (previous != 0) {
        client.Cancel(previous);
    }
    engine::net::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.contentType = "application/json";
    // Set before Send returns so that the completion (always in a later poll) can compare ids.
    s_activeWebRequest = client.Send(std::move(request), [](const engine::net::HttpResponse& r) {
        Request_Completed(r.requestId, r.networkError, r.error, r.body);
    });
}

std::unique_ptr<ServerData> HTTPRequester::ParseData(std::string_view json, const ServerData& type) {
    return type.CreateFromJSON(json);
}

void HTTPRequester::Request_Completed(uint64_t requestId, bool networkError, const std::string& error,
                                      const std::string& body) {
    // Without the zero test, a completion carrying id 0 would count as a match while nothing is in
    // flight.
    if (s_activeWebRequest == 0 || requestId != s_activeWebRequest) {
        return; // replaced by a newer request (or none is active)
    }
    // Cleared before an event is raised: a listener may post the next request from its handler,
    // and clearing afterwards would erase that new id.
    s_activeWebRequest = 0;
    if (networkError) {
        engine::Log::Error("Error While Sending: " + error);
        HTTPErrorReceived.Raise(error);
        return;
    }
    if constexpr (SHOW_DEBUG_LOG) {
        engine::Log::Debug(fmt::format("HTTPRequester answer: {}", body));
    }
    // A null result covers both a missing record kind and a body the kind refuses.
    const std::unique_ptr<ServerData> data = s_dataType != nullptr ? ParseData(body, *s_dataType) : nullptr;
    if (data == nullptr) {
        const std::string message =
            fmt::format("the answer ({} bytes) is not a JSON object of the expected kind", body.size());
        engine::Log::Warning("HTTPRequester: " + message);
        HTTPErrorReceived.Raise(message);
        return;
    }
    // The record is destroyed when this method returns, so a listener must copy what it wants to
    // keep.
    HTTPResponseReceived.Raise(*data);
}

void HTTPRequester::Shutdown() {
    s_client.reset();
    s_activeWebRequest = 0;
    s_dataType.reset();
}

} // namespace ZBAnalytics::Analytics
