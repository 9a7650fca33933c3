/*
 * Stores records as an unbroken run of items numbered from 0, with m_numPages as the in-memory
 * copy of the stored count. Initialise has to run before the other calls, because they take their
 * bounds from m_numPages and not from the store. Append writes at the end and evicts from the
 * front, PeekTexts reads from the front, and RemoveFirst moves the rest down, so a lower index
 * means an older record.
 */
#include "framework/analytics/AnalyticProviderLocalStorage.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/core/SaveData/BucketAnalyticsProviderLocalStorage.h"
#include "framework/core/SaveData/JsonSerializer.h"
#include "framework/core/SaveData/SaveDataManager.h"

namespace ZBAnalytics::Analytics {
namespace {

using Bucket = ZBCore::SaveData::BucketAnalyticsProviderLocalStorage;
using ZBCore::SaveData::JsonMap;
using ZBCore::SaveData::JsonSerializer;
using ZBCore::SaveData::SubKey;

std::string ItemIndex(int32_t index) {
    return std::to_string(index);
}

std::string ReadItem(ZBCore::SaveData::SaveDataManager& store, int32_t index) {
    const std::string sub = ItemIndex(index);
    return store.GetString(Bucket::ITEM_JSON, SubKey{sub}, "");
}

void WriteItem(ZBCore::SaveData::SaveDataManager& store, int32_t index, const std::string& text) {
    const std::string sub = ItemIndex(index);
    store.SetString(Bucket::ITEM_JSON, SubKey{sub}, text);
}

void DeleteItem(ZBCore::SaveData::SaveDataManager& store, int32_t index) {
    const std::string sub = ItemIndex(index);
    store.DeleteKey(Bucket::ITEM_JSON, SubKey{sub});
}

} // namespace

void AnalyticProviderLocalStorage::Initialise() {
    ZBCore::SaveData::SaveDataManager* store = m_store;
    // A missing or negative count becomes 0, as does a missing store. The loops and the std::clamp
    // calls below rely on m_numPages not being negative.
    m_numPages = store != nullptr ? std::max(store->GetInt(Bucket::ITEM_COUNT, {}, 0), 0) : 0;
}

void AnalyticProviderLocalStorage::WriteCount() {
    if (ZBCore::SaveData::SaveDataManager* store = m_store) {
        store->SetInt(Bucket::ITEM_COUNT, {}, m_numPages);
    }
}

bool AnalyticProviderLocalStorage::IsRecordText(const std::string& text) {
    const std::optional<ZBCore::SaveData::JsonValue> value = JsonSerializer::JsonDecode(text);
    // AsMap points into `value`, so `value` has to stay alive as long as `map` is used. Text that
    // decodes to something other than a map gives null here.
    const JsonMap* map = value ? value->AsMap() : nullptr;
    return map != nullptr && !map->Empty();
}

std::optional<std::string> AnalyticProviderLocalStorage::RecordText(const std::string& text) {
    const std::optional<ZBCore::SaveData::JsonValue> value = JsonSerializer::JsonDecode(text);
    const JsonMap* map = value ? value->AsMap() : nullptr;
    if (map == nullptr || map->Empty()) {
        return std::nullopt;
    }
    // The text is decoded and encoded again rather than returned as it came, which is what
    // normalises it. The result is also none if the encoder gives none.
    return JsonSerializer::JsonEncode(*map);
}

void AnalyticProviderLocalStorage::SaveEvents(const std::vector<JsonMap>& events) {
    std::vector<std::string> texts;
    texts.reserve(events.size());
    for (const JsonMap& event : events) {
        // A failed encoding becomes empty text instead of being skipped, which keeps one text for
        // each event.
        texts.push_back(JsonSerializer::JsonEncode(event).value_or(std::string()));
    }
    Append(texts);
}

std::vector<JsonMap> AnalyticProviderLocalStorage::GetAllEventsFromStorage(bool clear) {
    std::vector<JsonMap> events;
    ZBCore::SaveData::SaveDataManager* store = m_store;
    if (store == nullptr) {
        return events;
    }
    for (int32_t i = 0; i < m_numPages; ++i) {
        std::optional<ZBCore::SaveData::JsonValue> value = JsonSerializer::JsonDecode(ReadItem(*store, i));
        // Items that do not decode to a filled map are passed over, so the result can be shorter
        // than m_numPages. The map is moved out before `value` goes out of scope.
        if (JsonMap* map = value ? value->AsMap() : nullptr; map != nullptr && !map->Empty()) {
            events.push_back(std::move(*map));
        }
    }
    if (clear) {
        // With the full count there is nothing to move down, so this only deletes items.
        RemoveFirst(m_numPages);
        WriteCount(); // also when nothing was stored: a damaged count reads 0 from now on
    }
    return events;
}

int32_t AnalyticProviderLocalStorage::Append(const std::vector<std::string>& texts) {
    ZBCore::SaveData::SaveDataManager* store = m_store;
    if (store == nullptr || texts.empty()) {
        return 0;
    }
    // Only the newest MAX_STORED_RECORDS of stored + new survive.
    const int32_t incoming = static_cast<int32_t>(std::min<size_t>(texts.size(), MAX_STORED_RECORDS));
    // With 995 stored and 20 new, overflow is 15: the 15 oldest go and the new ones take 980 to
    // 999. With 300 stored and 1200 new, incoming is 1000, overflow 300 and skippedNew 200, so 500
    // are dropped and only new records remain.
    const int32_t overflow = std::max(m_numPages + incoming - MAX_STORED_RECORDS, 0);
    const int32_t skippedNew = static_cast<int32_t>(texts.size()) - incoming;
    if (overflow > 0) {
        // This has to come before the writes: it lowers m_numPages, which is the index the next
        // record is written to.
        RemoveFirst(overflow);
    }
    // Starts past the skipped texts, as the earliest entries of `texts` count as the oldest.
    for (size_t i = texts.size() - static_cast<size_t>(incoming); i < texts.size(); ++i) {
        WriteItem(*store, m_numPages, texts[i]);
        ++m_numPages;
    }
    // Written after the items, so the stored count does not cover a new item before its text is
    // set.
    WriteCount();
    const int32_t dropped = overflow + skippedNew;
    if (dropped > 0) {
        engine::Log::Warning(fmt::format("Analytics local storage is full ({} records): dropped the {} oldest",
                                         MAX_STORED_RECORDS, dropped));
    }
    return dropped;
}

std::vector<std::string> AnalyticProviderLocalStorage::PeekTexts(int32_t count) const {
    std::vector<std::string> texts;
    ZBCore::SaveData::SaveDataManager* store = m_store;
    if (store == nullptr) {
        return texts;
    }
    // A negative count reads nothing and one that is too large reads all stored texts.
    const int32_t n = std::clamp(count, 0, m_numPages);
    texts.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        texts.push_back(ReadItem(*store, i));
    }
    return texts;
}

void AnalyticProviderLocalStorage::RemoveFirst(int32_t count) {
    ZBCore::SaveData::SaveDataManager* store = m_store;
    const int32_t n = std::clamp(count, 0, m_numPages);
    if (store == nullptr || n == 0) {
        return;
    }
    // With 5 records and a count of 2, items 2, 3 and 4 are copied to 0, 1 and 2, then 3 and 4 are
    // deleted. The ascending order matters, since each item is read before a later step overwrites
    // it. Every survivor is rewritten on each call, so one call with a larger count costs less
    // than many small ones.
    for (int32_t i = n; i < m_numPages; ++i) {
        WriteItem(*store, i - n, ReadItem(*store, i));
    }
    // The last n indexes now hold stale copies or removed records, so they are deleted before the
    // count shrinks.
    for (int32_t i = m_numPages - n; i < m_numPages; ++i) {
        DeleteItem(*store, i);
    }
    m_numPages -= n;
    WriteCount();
}

} // namespace ZBAnalytics::Analytics
