#pragma once
// Records read from a server's JSON answer by HTTPRequester. Each kind reads itself: the record's
// field names are the JSON member names; a member that is missing or of another kind keeps its
// default. Text that is not a JSON object reads as nothing.

#include <memory>
#include <string_view>

namespace ZBAnalytics::Analytics {

class ServerData {
public:
    virtual ~ServerData() = default;
    // A record of this kind read from `jsonString`; null when the text is not a JSON object.
    virtual std::unique_ptr<ServerData> CreateFromJSON(std::string_view jsonString) const;
};

} // namespace ZBAnalytics::Analytics
