#pragma once
// Records kept on the device until a collector has them, in the save bucket
// "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE": "item_count" = how many, and "item_json" + index (0, 1, …)
// = each record as compact JSON text, oldest first. The poster appends every record before it posts
// it and removes records only once a collector answered 2xx, so a failed post, a crash or a quit
// loses nothing. The store is bounded: past MAX_STORED_RECORDS the oldest go, with a warning. Emptied
// items are deleted from the bucket. Works on the save store it is given; without one it keeps
// nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/CoreServicesFwd.h"
#include "framework/core/SaveData/JsonValue.h"

namespace ZBAnalytics::Analytics {

class AnalyticProviderLocalStorage {
public:
    static constexpr int32_t MAX_STORED_RECORDS = 1000;

    // `store` must outlive this object (the poster passes the hub's).
    explicit AnalyticProviderLocalStorage(ZBCore::SaveData::SaveDataManager* store) : m_store(store) {}

    // Reads "item_count".
    void Initialise();
    // Appends each map as a record (a map that cannot be encoded still takes its index).
    void SaveEvents(const std::vector<ZBCore::SaveData::JsonMap>& events);
    // Every stored record that decodes to a map with at least one member, in index order; with `clear`
    // the store is emptied.
    std::vector<ZBCore::SaveData::JsonMap> GetAllEvents(bool clear) { return GetAllEventsFromStorage(clear); }
    std::vector<ZBCore::SaveData::JsonMap> GetAllEventsFromStorage(bool clear);

    // Appends record texts after the stored ones. Returns how many of the oldest were dropped to stay
    // within MAX_STORED_RECORDS (a warning says so).
    int32_t Append(const std::vector<std::string>& texts);
    // The first `count` stored texts (fewer when fewer are stored), unreadable ones included, so that
    // RemoveFirst(count) after a delivery removes exactly what was read.
    std::vector<std::string> PeekTexts(int32_t count) const;
    // Removes the first `count` records; the later ones move to the front.
    void RemoveFirst(int32_t count);

    int32_t Count() const { return m_numPages; }
    // A stored text is a record when it decodes to a map with at least one member.
    static bool IsRecordText(const std::string& text);
    // The record as the save store's writer writes it (printable ASCII, well-formed JSON), or none when
    // the text is no record. For a text that writer wrote, the same text; a damaged item that the
    // lenient reader still takes (raw control characters, broken UTF-8) comes out as strict JSON that
    // any collector accepts, instead of a post it would refuse for ever.
    static std::optional<std::string> RecordText(const std::string& text);

private:
    void WriteCount();

    ZBCore::SaveData::SaveDataManager* m_store = nullptr;
    int32_t m_numPages = 0;
};

} // namespace ZBAnalytics::Analytics
