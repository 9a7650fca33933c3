#pragma once
// Base of every typed analytics record: an event name and an ordered map of parameter keys to typed
// values. Creation stamps the common keys (time, time zone, platform session, game session, game and
// vendor ids); submission (GetDataHastable) adds the event type and the submission time. The map keeps
// insertion order, and that order is the order of the members on the wire.

#include <string>
#include <string_view>
#include <type_traits>

#include "framework/analytics/Schemas/ParamKey.h"
#include "framework/core/SaveData/JsonValue.h"

namespace ZBAnalytics::Analytics {

class BaseSchema {
public:
    explicit BaseSchema(std::string eventName);
    virtual ~BaseSchema() = default;
    BaseSchema(const BaseSchema&) = default;
    BaseSchema& operator=(const BaseSchema&) = default;

    const std::string& EventName() const { return m_eventName; }

    // Stores `value` under the key (replacing an earlier value where it stands) only when its type is
    // exactly the key's declared type; text literals count as text. Any other value is ignored.
    template <class T, class V> void SetDictValue(const ParamKey<T>& key, const V& value) {
        using Value = std::decay_t<V>;
        if constexpr (std::is_same_v<Value, T>) {
            m_dataDict.Set(key.name, ZBCore::SaveData::JsonValue(value));
        } else if constexpr (std::is_same_v<T, std::string> &&
                             (std::is_same_v<Value, const char*> || std::is_same_v<Value, char*> ||
                              std::is_same_v<Value, std::string_view>)) {
            m_dataDict.Set(key.name, ZBCore::SaveData::JsonValue(std::string(value)));
        }
    }
    // The stored value as V, or V's default (0, "") when it is missing or of another type.
    template <class V, class T> V GetDictValue(const ParamKey<T>& key) const {
        const ZBCore::SaveData::JsonValue* value = m_dataDict.Find(key.name);
        if (value == nullptr) {
            return V{};
        }
        if constexpr (std::is_same_v<V, std::string>) {
            const std::string* text = value->AsString();
            return text != nullptr ? *text : V{};
        } else if constexpr (std::is_same_v<V, bool>) {
            const bool* flag = value->AsBool();
            return flag != nullptr ? *flag : false;
        } else if constexpr (std::is_same_v<V, int32_t>) {
            const int32_t* number = value->AsInt32();
            return number != nullptr ? *number : 0;
        } else if constexpr (std::is_same_v<V, int64_t>) {
            const int64_t* number = value->AsInt64();
            return number != nullptr ? *number : 0;
        } else if constexpr (std::is_same_v<V, float>) {
            const float* number = value->AsFloat();
            return number != nullptr ? *number : 0.0f;
        } else {
            static_assert(std::is_same_v<V, double>, "record values are int32_t, int64_t, float, double, bool or text");
            const double* number = value->AsDouble();
            return number != nullptr ? *number : 0.0;
        }
    }
    template <class T> T GetDictValue(const ParamKey<T>& key) const { return GetDictValue<T, T>(key); }
    bool HasDictValue(std::string_view name) const { return m_dataDict.Contains(name); }

    // Submission stamps: "event_info_type" and "event_info_submitted".
    virtual void ApplySpecialParams();
    // ApplySpecialParams, then a copy of the map: what a provider sends.
    ZBCore::SaveData::JsonMap GetDataHastable();
    const ZBCore::SaveData::JsonMap& Data() const { return m_dataDict; }

protected:
    std::string m_eventName;
    ZBCore::SaveData::JsonMap m_dataDict;
};

} // namespace ZBAnalytics::Analytics
