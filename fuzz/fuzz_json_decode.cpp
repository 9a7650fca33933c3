// Arbitrary bytes into the save store's JSON reader. Whatever it accepts must have a JSON form again,
// and the text must settle after one normalising round (numbers may change kind once: a long beyond
// 15 digits is written with an exponent and comes back as a float).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/SaveData/JsonSerializer.h"

using ZBCore::SaveData::JsonSerializer;
using ZBCore::SaveData::JsonValue;

namespace {

std::string EncodeOrDie(const JsonValue& value, bool pretty) {
    std::optional<std::string> text = JsonSerializer::JsonEncode(value, pretty);
    if (!text) {
        std::abort();
    }
    return std::move(*text);
}

JsonValue DecodeOrDie(std::string_view text) {
    std::optional<JsonValue> value = JsonSerializer::JsonDecode(text);
    if (!value) {
        std::abort();
    }
    return std::move(*value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<JsonValue> value = JsonSerializer::JsonDecode(input);
    if (!value) {
        return 0;
    }
    const std::string first = EncodeOrDie(*value, false);
    const std::string second = EncodeOrDie(DecodeOrDie(first), false);
    const std::string third = EncodeOrDie(DecodeOrDie(second), false);
    if (second != third) {
        std::abort();
    }
    // Pretty text is read back too (sorted members, so only decodability is checked).
    DecodeOrDie(EncodeOrDie(*value, true));
    return 0;
}
