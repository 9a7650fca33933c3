/*
 * Holds one bucket's values in memory as a JSON map and carries them to and from a single text
 * entry in the preferences. Setting and deleting change only the map and raise a flag; SaveToDisk
 * then encodes, compresses and wraps the map, and LoadFromDisk undoes those steps. An entry that
 * cannot be read is copied to a backup key before the bucket carries on empty. Subclasses supply
 * the bucket key and claim their value keys through RegisterKey.
 */
#include "framework/core/SaveData/BucketBase.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/AppVersion.h"
#include "framework/core/SaveData/Base64.h"
#include "framework/core/SaveData/Compression.h"
#include "framework/core/SaveData/JsonSerializer.h"

namespace ZBCore::SaveData {

namespace {

// False for anything the encoder would refuse, so one bad write cannot block the bucket's saves.
bool IsWritable(const JsonValue& value, int depth) {
    // The depth is the number of lists and maps around this value, so a container already inside
    // MAX_DEPTH others is refused, even an empty one. One bad element anywhere makes the whole
    // value unwritable.
    switch (value.Kind()) {
    case JsonKind::Float:
        return std::isfinite(*value.AsFloat());
    case JsonKind::Double:
        return std::isfinite(*value.AsDouble());
    case JsonKind::List:
        if (depth >= JsonSerializer::MAX_DEPTH) {
            return false;
        }
        for (const JsonValue& element : *value.AsList()) {
            if (!IsWritable(element, depth + 1)) {
                return false;
            }
        }
        return true;
    case JsonKind::Map:
        if (depth >= JsonSerializer::MAX_DEPTH) {
            return false;
        }
        for (const JsonMap::Entry& entry : *value.AsMap()) {
            if (!IsWritable(entry.second, depth + 1)) {
                return false;
            }
        }
        return true;
    default:
        return true;
    }
}

} // namespace

BucketBase::BucketBase() = default;
BucketBase::~BucketBase() = default;

// These hooks do nothing by default, so a bucket overrides just the ones it needs.
void BucketBase::AddKeys(KeyBucketDict&) {}
void BucketBase::RemoveAnyOldKeys() {}
void BucketBase::TransferAnyKeysToAnotherBucket() {}
void BucketBase::ProcessDataFromDisk() {}

void BucketBase::RegisterKey(KeyBucketDict& keyBucketDict, const char* key) {
    // An existing entry is left untouched by try_emplace, so the first bucket to claim a key stays
    // its owner. The same bucket registering a key twice passes silently.
    const auto [where, added] = keyBucketDict.try_emplace(key, this);
    if (!added && where->second != this) {
        engine::Log::Error(fmt::format("Save key \"{}\" of bucket \"{}\" is already registered by bucket \"{}\"; "
                                       "the first registration is kept",
                                       key, GetBucketKey(), where->second->GetBucketKey()));
    }
}

void BucketBase::SetValue(std::string_view key, JsonValue value) {
    // A refused value leaves the key's earlier value and the save flag as they were.
    if (!IsWritable(value, 0)) {
        engine::Log::Warning(fmt::format("Save key \"{}\" of bucket \"{}\": value cannot be saved and was dropped", key,
                                         GetBucketKey()));
        return;
    }
    m_data.Set(key, std::move(value));
    // Raised even when the new value equals the old one, as no comparison is made.
    m_needsSaveToDisk = true;
}

JsonValue BucketBase::GetValue(std::string_view key, const JsonValue& defaultValue, bool& hasKey) const {
    const JsonValue* value = m_data.Find(key);
    // Lets the caller tell a stored value that happens to equal the default from a missing key.
    hasKey = value != nullptr;
    return hasKey ? *value : defaultValue;
}

void BucketBase::DeleteKey(std::string_view key) {
    if (m_data.Erase(key)) {
        m_needsSaveToDisk = true;
    }
}

void BucketBase::DeleteAll() {
    // Clearing an empty bucket raises no flag and so causes no write. The stored entry itself
    // changes only at the next SaveToDisk.
    if (!m_data.Empty()) {
        m_needsSaveToDisk = true;
    }
    m_data.Clear();
}

// Encodes the map to JSON, compresses that text and puts it in a small outer map beside the
// version and a compressed flag. An empty result tells SaveToDisk to fall back to plain JSON.
std::optional<JsonMap> BucketBase::BuildCompressedData() const {
    const std::optional<std::string> json = JsonSerializer::JsonEncode(m_data, false);
    if (!json) {
        return std::nullopt;
    }
    std::optional<std::string> payload = Compression::CompressStringGZip(*json);
    if (!payload) {
        return std::nullopt;
    }
    JsonMap wrapper;
    wrapper.Set(KEY_VERSION, ApplicationVersion());
    wrapper.Set(KEY_COMPRESSED, true);
    wrapper.Set(KEY_DATA, std::move(*payload));
    return wrapper;
}

std::optional<JsonMap> BucketBase::BuildDecompressedData(const JsonMap& data) {
    const JsonValue* compressed = data.Find(KEY_COMPRESSED);
    // Without a flag that is a true boolean, the map is taken as the bucket's data itself. This is
    // how the uncompressed fallback written by SaveToDisk is read back.
    if (compressed == nullptr || compressed->AsBool() == nullptr || !*compressed->AsBool()) {
        return data;
    }
    const JsonValue* payload = data.Find(KEY_DATA);
    if (payload == nullptr || payload->AsString() == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::string> json = Compression::DecompressStringGZip(*payload->AsString());
    if (!json) {
        return std::nullopt;
    }
    std::optional<JsonValue> decoded = JsonSerializer::JsonDecode(*json);
    if (!decoded || decoded->AsMap() == nullptr) {
        return std::nullopt;
    }
    return std::move(*decoded->AsMap());
}

void BucketBase::SaveToDisk() {
    if (m_needsSaveToDisk) {
        const std::string bucketKey = GetBucketKey();
        std::optional<std::string> text;
        if (const std::optional<JsonMap> wrapper = BuildCompressedData()) {
            text = JsonSerializer::JsonEncode(*wrapper, false);
        }
        // Reached when compressing or encoding the wrapper failed; the bare map is written
        // instead, larger but still loadable.
        if (!text) {
            text = JsonSerializer::JsonEncode(m_data, false);
        }
        if (text) {
            engine::Prefs::SetString(bucketKey, *text);
        } else {
            // Nothing sound to write: keep what the store holds rather than blank the player's progress.
            engine::Log::Error(
                fmt::format("Save bucket \"{}\" could not be encoded; its stored entry is kept", bucketKey));
        }
    }
    m_needsSaveToDisk = false;
}

void BucketBase::LoadFromDisk() {
    const std::string bucketKey = GetBucketKey();
    // Emptied first, so values from an earlier load cannot survive a missing or unreadable entry.
    m_data.Clear();
    const std::string text = engine::Prefs::GetString(bucketKey, "");
    std::string what;
    if (const std::optional<std::string> other = engine::Prefs::NonTextValue(bucketKey, what)) {
        // Stored as another kind (a number, a BLOB): unreadable as a bucket, and the next save would
        // overwrite it. The bytes are kept as Base64, so that binary content survives as text.
        KeepUnreadableEntry(bucketKey, Base64::Encode(*other),
                            fmt::format("stored as {}, not text; the backup holds its bytes in Base64", what).c_str());
    } else if (!text.empty()) {
        std::optional<JsonValue> decoded = JsonSerializer::JsonDecode(text);
        if (!decoded) {
            KeepUnreadableEntry(bucketKey, text, "not JSON");
        } else if (decoded->AsMap() == nullptr) {
            KeepUnreadableEntry(bucketKey, text, "not a JSON object");
        } else if (std::optional<JsonMap> data = BuildDecompressedData(*decoded->AsMap())) {
            m_data = std::move(*data);
        } else {
            KeepUnreadableEntry(bucketKey, text, "its data does not decompress to a JSON object");
        }
    }
    // Runs on every path, so an override must cope with an empty map as well as loaded data.
    ProcessDataFromDisk();
}

// Backs up the stored text while leaving the values in memory alone, for an entry that decodes but
// holds something unexpected. Nothing happens when no text is stored.
void BucketBase::KeepStoredEntry(const std::string& reason) {
    const std::string bucketKey = GetBucketKey();
    const std::string text = engine::Prefs::GetString(bucketKey, "");
    if (!text.empty()) {
        KeepUnreadableEntry(bucketKey, text, reason.c_str(), "the value is read defensively");
    }
}

void BucketBase::KeepUnreadableEntry(const std::string& bucketKey, const std::string& text, const char* reason,
                                     const char* outcome) {
    // The bucket starts empty and its next save overwrites the entry, so the unreadable text is copied
    // aside first. An existing backup is never replaced by a different text.
    for (int index = 1; index <= MAX_BACKUPS; ++index) {
        // The first backup uses the bare suffix and later ones add a number from 2 upwards, as in
        // "-2".
        const std::string backupKey =
            index == 1 ? bucketKey + BACKUP_SUFFIX : fmt::format("{}{}-{}", bucketKey, BACKUP_SUFFIX, index);
        if (!engine::Prefs::HasKey(backupKey)) {
            engine::Prefs::SetString(backupKey, text);
            engine::Log::Warning(fmt::format("Save bucket \"{}\" could not be read ({}); {} and the stored text is "
                                             "kept under \"{}\"",
                                             bucketKey, reason, outcome, backupKey));
            return;
        }
        // The same bad text met again on a later load reuses its backup rather than taking up
        // another slot.
        if (engine::Prefs::GetString(backupKey, "") == text) {
            engine::Log::Warning(fmt::format("Save bucket \"{}\" could not be read ({}); {} and the stored text is "
                                             "already kept under \"{}\"",
                                             bucketKey, reason, outcome, backupKey));
            return;
        }
    }
    engine::Log::Error(fmt::format("Save bucket \"{}\" could not be read ({}); {} and all {} backup keys are "
                                   "taken, so this text is not kept",
                                   bucketKey, reason, outcome, MAX_BACKUPS));
}

} // namespace ZBCore::SaveData
