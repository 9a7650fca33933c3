/*
 * Routes typed reads and writes to the bucket that owns an item key, and moves bucket contents on
 * to the stored preferences. Initialise has to run first, because it builds the key table that
 * lookups depend on; until then reads give defaults and writes are dropped. The setters all end in
 * SetValue, while the getters check the stored kind and hand a mismatch to ReportUnexpected.
 * Saving has two stages: SaveToDisk passes changes from the buckets to the preferences, and Flush
 * then asks the preferences to store them. Update supplies the clock that times automatic saves
 * and retries.
 */
#include "framework/core/SaveData/SaveDataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/prefs/Prefs.h"
#include "engine/text/TextFormat.h"
#include "framework/core/Log/Debugger.h"
#include "framework/core/SaveData/BucketAnalytics.h"
#include "framework/core/SaveData/BucketAnalyticsProviderLocalStorage.h"
#include "framework/core/SaveData/BucketAudio.h"
#include "framework/core/SaveData/BucketDebug.h"
#include "framework/core/SaveData/BucketDevice.h"
#include "framework/core/SaveData/BucketHaptic.h"
#include "framework/core/SaveData/BucketUseStats.h"

namespace ZBCore::SaveData {

namespace {

// The value's key inside its bucket: the item key, directly followed by the sub key when there is one.
std::string_view FullKey(std::string_view key, SubKey subKey, std::string& storage) {
    // Only a combined key is built in `storage`; without a sub key the result views the caller's
    // own text. The view borrows in both cases, so `key` and `storage` must outlive its use.
    if (subKey.empty()) {
        return key;
    }
    storage.reserve(key.size() + subKey.text.size());
    storage.append(key).append(subKey.text);
    return storage;
}

} // namespace

SaveDataManager::SaveDataManager() = default;
// The destructor makes no flush of its own, so changes still in memory need a Save, pause or quit
// call first.
SaveDataManager::~SaveDataManager() = default;

// Both dictionaries hold raw pointers to buckets owned by m_buckets, so all three are emptied
// together. While m_keysRegistered is false, AddBucket only collects buckets; their keys are then
// registered in one pass, before anything is loaded.
void SaveDataManager::Initialise(IDelegate* del) {
    m_delegate = del;
    m_buckets.clear();
    m_keyBucketDict.clear();
    m_storageKeyBucketDict.clear();
    m_keysRegistered = false;

    CreateBuckets();
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets) {
        bucket->AddKeys(m_keyBucketDict);
    }
    // From here on AddBucket registers and loads a new bucket itself, since that bucket has missed
    // the pass above.
    m_keysRegistered = true;
    LoadFromDisk();
    // The delegate is asked only here; nothing keeps it afterwards.
    m_delegate = nullptr;
}

void SaveDataManager::CreateBuckets() {
    AddBucket(std::make_unique<BucketDevice>(), false);
    AddBucket(std::make_unique<BucketUseStats>(), false);
    AddBucket(std::make_unique<BucketDebug>(), false);
    AddBucket(std::make_unique<BucketAudio>(), false);
    AddBucket(std::make_unique<BucketHaptic>(), false);
    AddBucket(std::make_unique<BucketAnalyticsProviderLocalStorage>(), false);
    AddBucket(std::make_unique<BucketAnalytics>(), false);
    // Project buckets come last and replacement is off, so one that reuses a framework bucket key
    // is discarded.
    if (m_delegate != nullptr) {
        BucketList projectBuckets;
        m_delegate->CreateProjectBuckets(projectBuckets);
        for (std::unique_ptr<BucketBase>& bucket : projectBuckets) {
            if (bucket != nullptr) {
                AddBucket(std::move(bucket), false);
            }
        }
    }
}

void SaveDataManager::TransferAnyDataBetweenBuckets() {
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets) {
        bucket->TransferAnyKeysToAnotherBucket();
    }
}

// The three passes must stay separate. Every bucket is loaded before any transfer runs, so a
// transfer finds its target loaded, and old keys are removed only after all transfers have had
// their chance to read them.
void SaveDataManager::LoadFromDisk() {
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets) {
        bucket->LoadFromDisk();
    }
    TransferAnyDataBetweenBuckets();
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets) {
        bucket->RemoveAnyOldKeys();
    }
}

void SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket) {
    if (bucket == nullptr) {
        return;
    }
    const std::string bucketKey = bucket->GetBucketKey();
    // Taken now because `bucket` is moved into the list before the registration at the end needs
    // it.
    BucketBase* added = bucket.get();
    const auto existing = m_storageKeyBucketDict.find(bucketKey);
    if (existing != m_storageKeyBucketDict.end()) {
        if (!allowReplaceBucket) {
            // The bucket was passed by value, so returning here destroys the rejected one.
            return;
        }
        BucketBase* old = existing->second;
        // The item keys of the old bucket must not point at it once it is gone.
        std::erase_if(m_keyBucketDict, [old](const auto& entry) { return entry.second == old; });
        // This destroys the old bucket. Its storage key entry stays in the dictionary and is
        // pointed at the new bucket on the next line.
        std::erase_if(m_buckets, [old](const std::unique_ptr<BucketBase>& b) { return b.get() == old; });
        existing->second = added;
    } else {
        m_storageKeyBucketDict.emplace(bucketKey, added);
    }
    m_buckets.push_back(std::move(bucket));
    if (m_keysRegistered) {
        added->AddKeys(m_keyBucketDict);
        added->LoadFromDisk();
    }
}

// Takes the bare item key, without a sub key, so one registration serves every sub key of an item.
BucketBase* SaveDataManager::GetBucketForKey(std::string_view key) const {
    const auto found = m_keyBucketDict.find(key);
    return found == m_keyBucketDict.end() ? nullptr : found->second;
}

namespace {

const char* KindText(JsonKind kind) {
    switch (kind) {
    case JsonKind::Null:
        return "null";
    case JsonKind::Bool:
        return "a boolean";
    case JsonKind::Int32:
    case JsonKind::Int64:
        return "a whole number";
    case JsonKind::Float:
    case JsonKind::Double:
        return "a decimal number";
    case JsonKind::String:
        return "text";
    case JsonKind::List:
        return "a list";
    default:
        return "an object";
    }
}

} // namespace

// Builds a reason such as "simple_bank_money" holds text where a 32-bit whole number belongs; read
// as 0. The same sentence goes to the log and to the bucket that keeps the entry.
void SaveDataManager::ReportUnexpected(BucketBase& bucket, std::string_view fullKey, const char* expected,
                                       const JsonValue& value, const std::string& outcome) const {
    const std::string key(fullKey);
    // The insert reports false for a key already in the set, so repeated reads of one bad value
    // neither flood the log nor back it up again. The set is mutable because the getters are
    // const.
    if (!m_reportedKeys.insert(key).second) {
        return;
    }
    const std::string reason =
        fmt::format("\"{}\" holds {} where {} belongs; {}", key, KindText(value.Kind()), expected, outcome);
    ZB_LOG_WARNING(ZBCore::LogSystem::SAVE_DATA, "Save bucket \"{}\": {}", bucket.GetBucketKey(), reason);
    bucket.KeepStoredEntry(reason);
}

int32_t SaveDataManager::GetInt(std::string_view key, SubKey subKey, int32_t defaultValue) const {
    BucketBase* bucket = GetBucketForKey(key);
    if (bucket == nullptr) {
        return defaultValue;
    }
    std::string storage;
    const std::string_view fullKey = FullKey(key, subKey, storage);
    const JsonValue* value = bucket->FindValue(fullKey);
    if (value == nullptr) {
        return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key, defaultValue) : defaultValue;
    }
    if (const int32_t* i = value->AsInt32()) {
        return *i;
    }
    constexpr int64_t MIN = std::numeric_limits<int32_t>::min();
    constexpr int64_t MAX = std::numeric_limits<int32_t>::max();
    // A whole number may be held as 64-bit and is accepted when it fits: 5 passes, while
    // 3000000000 is above 2147483647 and is reported instead of being cut down.
    if (const int64_t* l = value->AsInt64(); l != nullptr && *l >= MIN && *l <= MAX) {
        return static_cast<int32_t>(*l);
    }
    ReportUnexpected(*bucket, fullKey, "a 32-bit whole number", *value, fmt::format("read as {}", defaultValue));
    return defaultValue;
}

bool SaveDataManager::GetBool(std::string_view key, SubKey subKey, bool defaultValue) const {
    // Only 1 counts as true. A stored 0 or 7 reads as false even when the default is true; the
    // default matters only when GetInt falls back to it.
    return GetInt(key, subKey, defaultValue ? 1 : 0) == 1;
}

float SaveDataManager::GetFloat(std::string_view key, SubKey subKey, float defaultValue) const {
    BucketBase* bucket = GetBucketForKey(key);
    if (bucket == nullptr) {
        return defaultValue;
    }
    std::string storage;
    const std::string_view fullKey = FullKey(key, subKey, storage);
    const JsonValue* value = bucket->FindValue(fullKey);
    if (value == nullptr) {
        return engine::Prefs::HasKey(key) ? engine::Prefs::GetFloat(key, defaultValue) : defaultValue;
    }
    // A whole float comes back from disk as an integer ("2"), so every numeric kind is accepted.
    if (const std::optional<double> number = value->AsNumber()) {
        // Converting a double outside the float range is undefined, so 1e39 is refused (the limit
        // is about 3.4e38). NaN fails the comparison too and is reported below.
        if (std::fabs(*number) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(*number);
        }
    }
    ReportUnexpected(*bucket, fullKey, "a float", *value, fmt::format("read as {}", defaultValue));
    return defaultValue;
}

int64_t SaveDataManager::GetLong(std::string_view key, SubKey subKey, int64_t defaultValue) const {
    BucketBase* bucket = GetBucketForKey(key);
    if (bucket == nullptr) {
        return defaultValue;
    }
    std::string storage;
    const std::string_view fullKey = FullKey(key, subKey, storage);
    const JsonValue* value = bucket->FindValue(fullKey);
    if (value == nullptr) {
        return defaultValue;
    }
    // Unlike the other getters, this one never looks in the stored preferences for a missing
    // value. Bad text such as "abc" gives 0 whatever the default, but a value that is not text at
    // all gives the default.
    if (const std::string* text = value->AsString()) {
        if (const std::optional<int64_t> parsed = engine::TextFormat::ParseInt64Trimmed(*text)) {
            return *parsed;
        }
        ReportUnexpected(*bucket, fullKey, "a 64-bit decimal text", *value, "read as 0");
        return 0;
    }
    ReportUnexpected(*bucket, fullKey, "a 64-bit decimal text", *value, fmt::format("read as {}", defaultValue));
    return defaultValue;
}

std::string SaveDataManager::GetString(std::string_view key, SubKey subKey,
                                       std::string_view defaultValue) const {
    BucketBase* bucket = GetBucketForKey(key);
    if (bucket == nullptr) {
        return std::string(defaultValue);
    }
    std::string storage;
    const std::string_view fullKey = FullKey(key, subKey, storage);
    const JsonValue* value = bucket->FindValue(fullKey);
    if (value == nullptr) {
        return engine::Prefs::HasKey(key) ? engine::Prefs::GetString(key, defaultValue) : std::string(defaultValue);
    }
    if (const std::string* text = value->AsString()) {
        return *text;
    }
    ReportUnexpected(*bucket, fullKey, "text", *value, "read as the default");
    return std::string(defaultValue);
}

void SaveDataManager::SetInt(std::string_view key, SubKey subKey, int32_t value) {
    SetValue(key, subKey, JsonValue(value));
}

void SaveDataManager::SetBool(std::string_view key, SubKey subKey, bool value) {
    // The conditional yields an int, so a whole number is stored and not a JSON boolean, which is
    // what GetBool expects when it reads through GetInt.
    SetValue(key, subKey, JsonValue(value ? 1 : 0));
}

void SaveDataManager::SetFloat(std::string_view key, SubKey subKey, float value) {
    SetValue(key, subKey, JsonValue(value));
}

void SaveDataManager::SetLong(std::string_view key, SubKey subKey, int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room. It writes no terminator, hence the length taken from result.ptr.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    SetValue(key, subKey, JsonValue(std::string_view(digits, static_cast<size_t>(result.ptr - digits))));
}

void SaveDataManager::SetString(std::string_view key, SubKey subKey, std::string_view value) {
    SetValue(key, subKey, JsonValue(value));
}

// The common end of all setters, including the list and dictionary ones. The bucket is found by
// the item key alone, but the value is stored under the full key.
void SaveDataManager::SetValue(std::string_view key, SubKey subKey, JsonValue value) {
    BucketBase* bucket = GetBucketForKey(key);
    if (bucket == nullptr) {
        ZB_LOG_WARNING(ZBCore::LogSystem::SAVE_DATA, "Save key \"{}\" belongs to no save bucket; the value is dropped",
                       key);
        return;
    }
    std::string storage;
    bucket->SetValue(FullKey(key, subKey, storage), std::move(value));
}

// Deleting a key without a bucket is silent, unlike writing one, because there is no value to
// lose.
void SaveDataManager::DeleteKey(std::string_view key, SubKey subKey) {
    BucketBase* bucket = GetBucketForKey(key);
    if (bucket == nullptr) {
        return;
    }
    std::string storage;
    bucket->DeleteKey(FullKey(key, subKey, storage));
}

void SaveDataManager::SaveToDisk() {
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets) {
        bucket->SaveToDisk();
    }
}

bool SaveDataManager::Save() {
    return Flush(false);
}

bool SaveDataManager::Flush(bool synced) {
    SaveToDisk();
    // Set before the result is known, so a failed attempt also restarts the wait and Update does
    // not retry on every call.
    m_lastSaveTime = m_now;
    if (synced ? engine::Prefs::Save() : engine::Prefs::SaveCheckpoint()) {
        // Logged only on the first success after a failure, so ordinary saves stay quiet.
        if (m_lastSaveFailed) {
            ZB_LOG(ZBCore::LogSystem::SAVE_DATA, "Progress is saved again");
        }
        m_lastSaveFailed = false;
        return true;
    }
    m_lastSaveFailed = true;
    const std::string reason = engine::Prefs::LastSaveError();
    ZB_LOG_ERROR(ZBCore::LogSystem::SAVE_DATA,
                 "Progress could not be saved ({}); it stays in memory and the next checkpoint "
                 "tries again",
                 reason);
    if (m_saveFailed) {
        m_saveFailed(reason);
    }
    return false;
}

// Both stages are checked: a change may still sit in a bucket, or may have reached the preferences
// without being flushed.
bool SaveDataManager::IsDirty() const {
    return engine::Prefs::HasPendingChanges() ||
           std::any_of(m_buckets.begin(), m_buckets.end(),
                       [](const std::unique_ptr<BucketBase>& bucket) { return bucket->NeedsSaveToDisk(); });
}

void SaveDataManager::Update(double unscaledTime) {
    // Kept on every call, because Flush has no time parameter and stamps a save with the latest
    // value seen here.
    m_now = unscaledTime;
    const double wait = m_lastSaveFailed ? RETRY_INTERVAL : AUTOSAVE_INTERVAL;
    // With the last save at 100.0, a dirty store is saved from 105.0 on, or from 130.0 if that
    // save failed. The time test comes first, so the buckets are not scanned on each call.
    if (m_now - m_lastSaveTime >= wait && IsDirty()) {
        Save();
    }
}

void SaveDataManager::DoOnApplicationPause(bool pause) {
    // Resuming needs no save; only going into the background does, since the game may be ended
    // there.
    if (pause) {
        Flush(true);
    }
}

void SaveDataManager::DoOnApplicationQuit() {
    Flush(true);
}

} // namespace ZBCore::SaveData
