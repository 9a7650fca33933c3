#pragma once
// A named group of saved values, kept in memory and written as one stored-preferences text entry under
// its bucket key. The entry is {"version":..., "compressed":true, "data":<Base64 of gzip of the values'
// JSON>}; the plain JSON of the values (the fallback form) is read as well. Owned by SaveDataManager.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "framework/core/SaveData/JsonValue.h"

namespace ZBCore::SaveData {

class BucketBase;

// Lets text-keyed maps be searched with a string_view without building a string first.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using KeyBucketDict = std::unordered_map<std::string, BucketBase*, TextHash, std::equal_to<>>;

class BucketBase {
public:
    static constexpr const char* KEY_VERSION = "version";
    static constexpr const char* KEY_DATA = "data";
    static constexpr const char* KEY_COMPRESSED = "compressed";
    // An entry that cannot be read is copied here (then "-2", "-3", ...) before anything can overwrite it.
    static constexpr const char* BACKUP_SUFFIX = ".unreadable-backup";
    static constexpr int MAX_BACKUPS = 20;

    BucketBase();
    virtual ~BucketBase();
    BucketBase(const BucketBase&) = delete;
    BucketBase& operator=(const BucketBase&) = delete;

    // Registers the bucket's item keys with itself as owner. A key that another bucket registered
    // first stays with that bucket and is logged as an error.
    virtual void AddKeys(KeyBucketDict& keyBucketDict);
    virtual void RemoveAnyOldKeys();
    virtual void TransferAnyKeysToAnotherBucket();
    virtual std::string GetBucketKey() const = 0;
    virtual void ProcessDataFromDisk();

    // Adds or replaces the member and marks the bucket dirty. A number that is not finite, or a list or
    // map that cannot be written, is refused with a warning: it would make the whole bucket unsavable.
    void SetValue(std::string_view key, JsonValue value);
    // The stored value, or `defaultValue` (hasKey false) when the key is absent.
    JsonValue GetValue(std::string_view key, const JsonValue& defaultValue, bool& hasKey) const;
    // The stored value without a copy; null when absent. Valid until the next change of the bucket.
    const JsonValue* FindValue(std::string_view key) const { return m_data.Find(key); }
    // Removes the member and marks the bucket dirty; an absent key changes nothing.
    void DeleteKey(std::string_view key);
    void DeleteAll();
    const JsonMap& GetData() const { return m_data; }
    bool NeedsSaveToDisk() const { return m_needsSaveToDisk; }

    // Writes the bucket's entry into the stored preferences when it is dirty (no flush).
    void SaveToDisk();
    // Replaces the values with the stored entry; an unreadable entry leaves the bucket empty, is kept
    // under a backup key and logged as a warning.
    void LoadFromDisk();
    // A value of the bucket was read as something it is not (`reason`): the stored entry is copied to a
    // backup key (once per text) before a save can overwrite it, and logged.
    void KeepStoredEntry(const std::string& reason);
    // The normal persisted form, or none when encoding or compressing fails.
    std::optional<JsonMap> BuildCompressedData() const;
    // The values held by a decoded entry of either form; none when a compressed payload is unreadable.
    static std::optional<JsonMap> BuildDecompressedData(const JsonMap& data);

    void SetRecievedServerDataFlag(bool received) { m_recievedRecentServerData = received; }
    bool GetRecievedServerDataFlag() const { return m_recievedRecentServerData; }

protected:
    void RegisterKey(KeyBucketDict& keyBucketDict, const char* key);

    JsonMap m_data;
    std::unordered_set<std::string> m_keysToRemove;
    std::unordered_set<std::string> m_keysToIgnoreOnServerLoad;
    bool m_needsSaveToDisk = false;
    bool m_recievedRecentServerData = false;

private:
    // `outcome` completes the log line: "it starts empty", "the value is read as ...".
    void KeepUnreadableEntry(const std::string& bucketKey, const std::string& text, const char* reason,
                             const char* outcome = "it starts empty");
};

} // namespace ZBCore::SaveData
