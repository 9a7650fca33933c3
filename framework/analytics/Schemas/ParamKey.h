#pragma once
// A parameter key of the typed analytics records: the JSON member name and, as the template argument,
// the one value type a record stores under it (int32_t, int64_t, float, double, bool or std::string).

#include <cstdint>
#include <string>
#include <string_view>

namespace ZBAnalytics::Analytics {

template <class T> struct ParamKey {
    using Type = T;
    std::string_view name;
};

} // namespace ZBAnalytics::Analytics
