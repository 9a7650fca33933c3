#pragma once
// The save store: every saved value of the game lives in memory in named buckets; an item key (for
// example "simple_bank_money") selects its bucket, and an optional sub key is appended to it directly
// ("upgrade_purchased" + "Speed"). Dirty buckets reach the stored preferences on Save() (the game's
// checkpoints), on a pause, on quit and every few seconds while anything is dirty, each followed by one
// flush. Reads of unknown keys return the caller's default. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/SaveData/BucketBase.h"
#include "framework/core/SaveData/SubKey.h"

namespace ZBCore::SaveData {

class SaveDataManager {
public:
    using BucketList = std::vector<std::unique_ptr<BucketBase>>;

    // Supplies the project's own buckets, which are created after the framework's.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void CreateProjectBuckets(BucketList& bucketsToAdd) = 0;
    };

    SaveDataManager();
    virtual ~SaveDataManager();
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    // Creates the buckets, registers their item keys and loads each from the stored preferences.
    // `del` may be null (framework buckets only); it must outlive this call only.
    void Initialise(IDelegate* del);

    // A value stored under the key but of another kind reads as `defaultValue`; the read is logged and the
    // bucket's stored entry is kept under a backup key before a save can overwrite it (once per key and
    // run). When the bucket does not
    // hold the value, int, bool, float and text fall back to a stored-preferences entry under the bare
    // key (without the sub key), as older builds wrote them.
    int32_t GetInt(std::string_view key, SubKey subKey, int32_t defaultValue) const;
    bool GetBool(std::string_view key, SubKey subKey, bool defaultValue) const;
    float GetFloat(std::string_view key, SubKey subKey, float defaultValue) const;
    // Longs are saved as decimal text; a text that is not a 64-bit decimal reads as 0.
    int64_t GetLong(std::string_view key, SubKey subKey, int64_t defaultValue) const;
    std::string GetString(std::string_view key, SubKey subKey, std::string_view defaultValue) const;
    // Lists and dictionaries are defined in framework/core/SaveData/SaveDataLists.h (it brings the JSON
    // library): include it where one is read or written.
    // Empty when nothing is saved or the saved text is not a holder of T.
    template <typename T> std::vector<T> GetList(std::string_view key, SubKey subKey) const;
    template <typename K, typename V> std::map<K, V> GetDictionary(std::string_view key, SubKey subKey) const;

    // Writes to a key that no bucket registered have nowhere to go: they are logged and dropped.
    void SetInt(std::string_view key, SubKey subKey, int32_t value);
    void SetBool(std::string_view key, SubKey subKey, bool value);
    void SetFloat(std::string_view key, SubKey subKey, float value);
    void SetLong(std::string_view key, SubKey subKey, int64_t value);
    void SetString(std::string_view key, SubKey subKey, std::string_view value);
    // A list that cannot be written is not saved (the old value stays).
    template <typename T> void SetList(std::string_view key, SubKey subKey, const std::vector<T>& value);
    template <typename K, typename V>
    void SetDictionary(std::string_view key, SubKey subKey, const std::map<K, V>& value);
    void SetValue(std::string_view key, SubKey subKey, JsonValue value);

    // The typed operations above under one name, for the facade's forwarding: T is int32_t, bool,
    // float, int64_t or std::string.
    template <typename T> T Get(std::string_view key, SubKey subKey, const T& defaultValue) const;
    template <typename T> void Set(std::string_view key, SubKey subKey, const T& value);
    void DeleteKey(std::string_view key, SubKey subKey);

    // Seconds of unscaled time between the saves that Update makes while something is dirty, and after a
    // failed save before Update tries again (each checkpoint Save() tries at once).
    static constexpr double AUTOSAVE_INTERVAL = 5.0;
    static constexpr double RETRY_INTERVAL = 30.0;

    // Writes every dirty bucket, then flushes the stored preferences (also when nothing was dirty).
    // False when the flush failed: the cause is logged, the changes stay pending for the next save, and
    // the failure listener hears of it. Saves during play are checkpoints: once Save() returns, a killed
    // game keeps them, but it does not wait for the disk (a frame's time under load); pause and quit wait
    // until everything is on disk.
    bool Save();
    // Saves when something is dirty and the last save is AUTOSAVE_INTERVAL old. `unscaledTime` in seconds.
    void Update(double unscaledTime);
    // True when something changed since the last successful save.
    bool IsDirty() const;
    // Called with the reason after every failed save.
    void SetSaveFailedListener(std::function<void(const std::string& reason)> listener) {
        m_saveFailed = std::move(listener);
    }
    bool lastSaveFailed() const { return m_lastSaveFailed; }
    // Writes every dirty bucket into the stored preferences without flushing.
    void SaveToDisk();
    void DoOnApplicationPause(bool pause);
    void DoOnApplicationQuit();

    BucketBase* GetBucketForKey(std::string_view key) const;
    const BucketList& GetBuckets() const { return m_buckets; }

    virtual bool WantsServerTransfer() const { return false; }
    virtual void CreateBuckets();
    virtual void TransferAnyDataBetweenBuckets();
    // A second bucket with the same bucket key is ignored unless `allowReplaceBucket`; a replaced
    // bucket's item keys are dropped, and after Initialise the new bucket is registered and loaded.
    void AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket);

private:
    void LoadFromDisk();
    // Save() with `synced`: the stored preferences' full flush, which returns once the disk has it.
    bool Flush(bool synced);
    // A value of an unexpected kind: logged and its bucket's stored entry backed up, once per key and run.
    void ReportUnexpected(BucketBase& bucket, std::string_view fullKey, const char* expected, const JsonValue& value,
                          const std::string& outcome) const;

    IDelegate* m_delegate = nullptr;
    KeyBucketDict m_keyBucketDict;
    KeyBucketDict m_storageKeyBucketDict;
    BucketList m_buckets;
    bool m_keysRegistered = false;
    std::function<void(const std::string&)> m_saveFailed;
    mutable std::set<std::string, std::less<>> m_reportedKeys;
    bool m_lastSaveFailed = false;
    double m_lastSaveTime = 0.0;
    double m_now = 0.0;
};

template <typename T> T SaveDataManager::Get(std::string_view key, SubKey subKey, const T& defaultValue) const {
    if constexpr (std::is_same_v<T, int32_t>) {
        return GetInt(key, subKey, defaultValue);
    } else if constexpr (std::is_same_v<T, bool>) {
        return GetBool(key, subKey, defaultValue);
    } else if constexpr (std::is_same_v<T, float>) {
        return GetFloat(key, subKey, defaultValue);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return GetLong(key, subKey, defaultValue);
    } else {
        static_assert(std::is_same_v<T, std::string>, "saved values are int32_t, bool, float, int64_t or text");
        return GetString(key, subKey, defaultValue);
    }
}

template <typename T> void SaveDataManager::Set(std::string_view key, SubKey subKey, const T& value) {
    if constexpr (std::is_same_v<T, int32_t>) {
        SetInt(key, subKey, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        SetBool(key, subKey, value);
    } else if constexpr (std::is_same_v<T, float>) {
        SetFloat(key, subKey, value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        SetLong(key, subKey, value);
    } else {
        static_assert(std::is_same_v<T, std::string>, "saved values are int32_t, bool, float, int64_t or text");
        SetString(key, subKey, value);
    }
}

} // namespace ZBCore::SaveData
