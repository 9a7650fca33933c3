#pragma once
// Posts a JSON request (header "Content-Type: application/json", no body) and reads the answer into
// a server-data record of the kind given. One request at a time: a new one replaces the one in flight,
// whose answer is then ignored, so a listener never receives an older answer after a newer request.
// Network errors are logged ("Error While Sending: " + the error) and raised as HTTPErrorReceived; an
// answer with any status is parsed, and an answer that does not read as the record is reported as an
// error too. Completions arrive on the main thread, in a later frame's HTTP poll.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "framework/analytics/ServerData.h"

namespace engine::net {
class HttpClient;
}

namespace ZBAnalytics::Analytics {

class HTTPRequester {
public:
    static constexpr bool SHOW_DEBUG_LOG = false;

    static inline engine::Event<const ServerData&> HTTPResponseReceived;
    static inline engine::Event<const std::string&> HTTPErrorReceived;

    // `serverDataType` is the kind of record to read the answer into.
    static void GetData(const std::string& url, std::shared_ptr<const ServerData> serverDataType);
    static void HTTPRequest(const std::string& url, std::shared_ptr<const ServerData> serverDataType);
    static void PostRequest(const std::string& url, std::shared_ptr<const ServerData> dataType);
    // `type.CreateFromJSON(json)`.
    static std::unique_ptr<ServerData> ParseData(std::string_view json, const ServerData& type);

    // The id of the request in flight (0 when none).
    static uint64_t ActiveRequest() { return s_activeWebRequest; }
    // Ends the request in flight and drops the client (tests; the end of the run).
    static void Shutdown();

private:
    static void Request_Completed(uint64_t requestId, bool networkError, const std::string& error,
                                  const std::string& body);
    static engine::net::HttpClient& Client();

    static inline uint64_t s_activeWebRequest = 0;
    static inline std::shared_ptr<const ServerData> s_dataType;
};

} // namespace ZBAnalytics::Analytics
