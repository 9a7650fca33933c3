#pragma once
// One named parameter of an analytics event, and the boxing of any value a caller passes into the
// value kinds a parameter can hold (null, bool, 32/64-bit integer, float, double, text).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/SaveData/JsonValue.h"

namespace ZBAnalytics::Analytics {

using ParamValue = ZBCore::SaveData::JsonValue;
// Parameter name → value, in the order the parameters were given.
using ParamMap = ZBCore::SaveData::JsonMap;

// Integers of up to 32 bits (and enumerations) become 32-bit, wider ones 64-bit; text of any form
// becomes text; a missing value (nullptr) stays missing.
template <class V> ParamValue ToParamValue(const V& value) {
    using T = std::decay_t<V>;
    if constexpr (std::is_same_v<T, ParamValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return ParamValue(value);
    } else if constexpr (std::is_enum_v<T>) {
        return ParamValue(static_cast<int32_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
            return ParamValue(static_cast<int32_t>(value));
        } else {
            return ParamValue(static_cast<int64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return ParamValue(value);
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return ParamValue();
    } else {
        static_assert(std::is_convertible_v<const V&, std::string_view>,
                      "an event parameter is a number, bool or text");
        return ParamValue(std::string(std::string_view(value)));
    }
}

struct Param {
    template <class V>
    Param(std::string _name, const V& _value) : name(std::move(_name)), value(ToParamValue(_value)) {}

    std::string name;
    ParamValue value;
};

} // namespace ZBAnalytics::Analytics

namespace ZBAnalytics::Analytics {

// The value as text: text as it is, numbers in their shortest decimal form, "true"/"false", "null".
std::string ParamValueText(const ParamValue& value);

} // namespace ZBAnalytics::Analytics
