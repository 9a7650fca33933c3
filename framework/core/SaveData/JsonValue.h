#pragma once
// The boxed value of the save store and its JSON codec: null, bool, 32/64-bit integers, 32/64-bit floats,
// text (UTF-8), lists and maps. Maps keep their insertion order, so an encoded bucket is always written
// in the order its keys were first set and the same data gives the same bytes on every run.
// JsonMap and JsonValue live together because each holds the other.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ZBCore::SaveData {

class JsonValue;
using JsonList = std::vector<JsonValue>;

// Text-keyed map with insertion order. Lookups are linear for a handful of members and hashed beyond
// that; the hash index holds positions, not pointers, so growing the map never leaves it dangling.
class JsonMap {
public:
    using Entry = std::pair<std::string, JsonValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    JsonMap();
    JsonMap(const JsonMap& other);
    JsonMap(JsonMap&& other) noexcept;
    JsonMap& operator=(const JsonMap& other);
    JsonMap& operator=(JsonMap&& other) noexcept;
    ~JsonMap();

    size_t Size() const;
    bool Empty() const;
    void Reserve(size_t count);
    void Clear();

    // Null when the key is absent. Valid until the next change of the map.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Appends a new key at the end, or replaces the value of an existing key where it stands.
    void Set(std::string_view key, JsonValue value);
    void Set(std::string&& key, JsonValue value);
    void Set(const char* key, JsonValue value);
    // True when the key was there. Later members move up one place; order is kept.
    bool Erase(std::string_view key);

    const_iterator begin() const;
    const_iterator end() const;
    const Entry& At(size_t index) const;

    // Same members with equal values in the same order.
    bool operator==(const JsonMap& other) const;

private:
    static constexpr size_t LINEAR_LIMIT = 8;
    static constexpr uint32_t EMPTY_SLOT = UINT32_MAX;

    std::optional<size_t> IndexOf(std::string_view key) const;
    void Append(std::string&& key, JsonValue value);
    void IndexInsert(size_t position);
    void RebuildIndex();

    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_slots; // empty while the map is small; size is a power of two otherwise
};

enum class JsonKind : uint8_t { Null, Bool, Int32, Int64, Float, Double, String, List, Map };

class JsonValue {
public:
    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : m_value(value) {}
    JsonValue(int32_t value) : m_value(value) {}
    JsonValue(int64_t value) : m_value(value) {}
    JsonValue(float value) : m_value(value) {}
    JsonValue(double value) : m_value(value) {}
    JsonValue(const char* value) : m_value(std::string(value)) {}
    JsonValue(std::string_view value) : m_value(std::string(value)) {}
    JsonValue(std::string value) : m_value(std::move(value)) {}
    JsonValue(JsonList value) : m_value(std::move(value)) {}
    JsonValue(JsonMap value) : m_value(std::move(value)) {}

    JsonKind Kind() const { return static_cast<JsonKind>(m_value.index()); }
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsNumber() const;

    // Each returns null when the value holds another kind.
    const bool* AsBool() const { return std::get_if<bool>(&m_value); }
    const int32_t* AsInt32() const { return std::get_if<int32_t>(&m_value); }
    const int64_t* AsInt64() const { return std::get_if<int64_t>(&m_value); }
    const float* AsFloat() const { return std::get_if<float>(&m_value); }
    const double* AsDouble() const { return std::get_if<double>(&m_value); }
    const std::string* AsString() const { return std::get_if<std::string>(&m_value); }
    const JsonList* AsList() const { return std::get_if<JsonList>(&m_value); }
    JsonList* AsList() { return std::get_if<JsonList>(&m_value); }
    const JsonMap* AsMap() const { return std::get_if<JsonMap>(&m_value); }
    JsonMap* AsMap() { return std::get_if<JsonMap>(&m_value); }

    // Any of the four numeric kinds as a double; none for every other kind.
    std::optional<double> AsNumber() const;

    // Same kind and equal content (a float 2 and an int 2 differ).
    bool operator==(const JsonValue& other) const { return m_value == other.m_value; }

private:
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JsonList, JsonMap> m_value;
};

// JsonMap's inline members need JsonValue complete, so they follow it.
inline size_t JsonMap::Size() const {
    return m_entries.size();
}
inline bool JsonMap::Empty() const {
    return m_entries.empty();
}
inline JsonMap::const_iterator JsonMap::begin() const {
    return m_entries.begin();
}
inline JsonMap::const_iterator JsonMap::end() const {
    return m_entries.end();
}
inline const JsonMap::Entry& JsonMap::At(size_t index) const {
    return m_entries[index];
}

} // namespace ZBCore::SaveData
