/*
 * Renders a parameter value as display text by switching on the kind it holds. Lists and maps
 * become fixed markers, so their contents are lost.
 */
#include "framework/analytics/Param.h"

#include <fmt/format.h>

namespace ZBAnalytics::Analytics {

std::string ParamValueText(const ParamValue& value) {
    using ZBCore::SaveData::JsonKind;
    // Each As... result is dereferenced unchecked because Kind has just named the type held.
    switch (value.Kind()) {
    case JsonKind::Null:
        return "null";
    case JsonKind::Bool:
        return *value.AsBool() ? "true" : "false";
    case JsonKind::Int32:
        return fmt::format("{}", *value.AsInt32());
    case JsonKind::Int64:
        return fmt::format("{}", *value.AsInt64());
    // Formatted as a float, not widened: 0.1f gives "0.1", while as a double it would show the
    // rounding digits.
    case JsonKind::Float:
        return fmt::format("{}", *value.AsFloat());
    case JsonKind::Double:
        return fmt::format("{}", *value.AsDouble());
    case JsonKind::String:
        return *value.AsString();
    case JsonKind::List:
        return "[list]";
    case JsonKind::Map:
        return "[map]";
    }
    return {};
}

} // namespace ZBAnalytics::Analytics
