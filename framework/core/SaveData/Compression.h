#pragma once
// Text ↔ Base64 of a gzip stream (RFC 1952, fastest level): the payload form of a saved bucket.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ZBCore::SaveData {

class Compression {
public:
    // A stream that inflates past this many bytes is refused, so a crafted entry cannot exhaust memory.
    static constexpr size_t MAX_DECOMPRESSED_BYTES = size_t{64} << 20;

    // None only when zlib itself fails.
    static std::optional<std::string> CompressStringGZip(std::string_view text);
    // None on bad Base64, a damaged or truncated gzip stream (checksum included) or an oversized result.
    // Concatenated gzip members are read one after the other, as gzip tools write them.
    static std::optional<std::string> DecompressStringGZip(std::string_view base64);

    // The two halves without Base64, for callers that hold raw bytes.
    static std::optional<std::string> GZip(std::string_view bytes);
    static std::optional<std::string> GUnzip(std::string_view gzipBytes, size_t maxBytes = MAX_DECOMPRESSED_BYTES);
};

} // namespace ZBCore::SaveData
