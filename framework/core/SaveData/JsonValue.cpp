/*
 * Implements the insertion-ordered map and the numeric views of a boxed value. Entries live in one
 * vector in the order they were added, and that vector alone decides iteration, equality and
 * output order. Beyond a small size, an open-addressing table of positions speeds up lookup; it is
 * derived data, so each change to the entries must bring it up to date before the next search. Set
 * looks a key up first and hands only new ones to Append, which keeps keys unique.
 */
#include "framework/core/SaveData/JsonValue.h"

#include <functional>

namespace ZBCore::SaveData {

// Defaulted here rather than in the class because copying, moving or destroying the entries needs
// JsonValue to be complete, which it is not yet where JsonMap is declared.
JsonMap::JsonMap() = default;
JsonMap::JsonMap(const JsonMap& other) = default;
JsonMap::JsonMap(JsonMap&& other) noexcept = default;
JsonMap& JsonMap::operator=(const JsonMap& other) = default;
JsonMap& JsonMap::operator=(JsonMap&& other) noexcept = default;
JsonMap::~JsonMap() = default;

void JsonMap::Reserve(size_t count) {
    m_entries.reserve(count);
}

void JsonMap::Clear() {
    m_entries.clear();
    // The table must go too, since its positions would point past the emptied entries.
    m_slots.clear();
}

std::optional<size_t> JsonMap::IndexOf(std::string_view key) const {
    // An empty table means the map is still small, so the entries are scanned directly.
    if (m_slots.empty()) {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].first == key) {
                return i;
            }
        }
        return std::nullopt;
    }
    const size_t mask = m_slots.size() - 1;
    // The mask replaces a modulo because the table size is a power of two. Different keys can
    // share a slot, so each hit compares the key itself and moves on to the next slot, wrapping at
    // the end.
    for (size_t slot = std::hash<std::string_view>{}(key)&mask;; slot = (slot + 1) & mask) {
        const uint32_t position = m_slots[slot];
        if (position == EMPTY_SLOT) {
            return std::nullopt;
        }
        if (m_entries[position].first == key) {
            return position;
        }
    }
}

const JsonValue* JsonMap::Find(std::string_view key) const {
    const std::optional<size_t> index = IndexOf(key);
    return index ? &m_entries[*index].second : nullptr;
}

JsonValue* JsonMap::Find(std::string_view key) {
    const std::optional<size_t> index = IndexOf(key);
    return index ? &m_entries[*index].second : nullptr;
}

// The entry must already be stored, its key must not be in the table yet, and a free slot must
// exist or the loop would not end.
void JsonMap::IndexInsert(size_t position) {
    const size_t mask = m_slots.size() - 1;
    size_t slot = std::hash<std::string_view>{}(m_entries[position].first) & mask;
    while (m_slots[slot] != EMPTY_SLOT) {
        slot = (slot + 1) & mask;
    }
    m_slots[slot] = static_cast<uint32_t>(position);
}

void JsonMap::RebuildIndex() {
    if (m_entries.size() <= LINEAR_LIMIT) {
        m_slots.clear();
        return;
    }
    // At most half full, so probes stay short and an empty slot always ends a search.
    size_t capacity = 16;
    // Nine entries need 18 slots and get 32; the 17th entry raises that to 64.
    while (capacity < m_entries.size() * 2) {
        capacity *= 2;
    }
    m_slots.assign(capacity, EMPTY_SLOT);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        IndexInsert(i);
    }
}

void JsonMap::Set(std::string_view key, JsonValue value) {
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    // The key is copied into its own string before the entries can move, so the view may point
    // into this very map.
    Append(std::string(key), std::move(value));
}

void JsonMap::Set(std::string&& key, JsonValue value) {
    // The key is moved from only when it is new; for an existing key the caller's string stays as
    // it was.
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    Append(std::move(key), std::move(value));
}

void JsonMap::Append(std::string&& key, JsonValue value) {
    m_entries.emplace_back(std::move(key), std::move(value));
    if (m_entries.size() <= LINEAR_LIMIT) {
        return;
    }
    // The new entry is already counted, so a rebuild includes it. The table is still empty when
    // the ninth entry arrives.
    if (m_slots.empty() || m_entries.size() * 2 > m_slots.size()) {
        RebuildIndex();
    } else {
        IndexInsert(m_entries.size() - 1);
    }
}

// Without this overload a literal key would be ambiguous, as it converts equally well to a string
// view and to a string.
void JsonMap::Set(const char* key, JsonValue value) {
    Set(std::string_view(key), std::move(value));
}

bool JsonMap::Erase(std::string_view key) {
    const std::optional<size_t> index = IndexOf(key);
    if (!index) {
        return false;
    }
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*index));
    // Every later entry has shifted down by one, so the stored positions are stale. Erasing
    // therefore costs time in proportion to the map's size.
    RebuildIndex();
    return true;
}

bool JsonMap::operator==(const JsonMap& other) const {
    return m_entries == other.m_entries;
}

bool JsonValue::IsNumber() const {
    const JsonKind kind = Kind();
    return kind == JsonKind::Int32 || kind == JsonKind::Int64 || kind == JsonKind::Float || kind == JsonKind::Double;
}

// A 64-bit integer beyond 2^53 may be rounded here. A bool does not count as a number and gives
// none.
std::optional<double> JsonValue::AsNumber() const {
    switch (Kind()) {
    case JsonKind::Int32:
        return static_cast<double>(*AsInt32());
    case JsonKind::Int64:
        return static_cast<double>(*AsInt64());
    case JsonKind::Float:
        return static_cast<double>(*AsFloat());
    case JsonKind::Double:
        return *AsDouble();
    default:
        return std::nullopt;
    }
}

} // namespace ZBCore::SaveData
