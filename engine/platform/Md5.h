#pragma once
// MD5 message digest (RFC 1321) of a byte string, as 16 bytes or as 32 hexadecimal digits. Used for
// identifiers (session ids, vendor ids, per-application device ids), never for anything secret.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    using Digest = std::array<uint8_t, 16>;

    static Digest Hash(std::string_view bytes);
    // "D41D8CD98F00B204E9800998ECF8427E" for the empty text; lower case on request.
    static std::string HexUpper(std::string_view bytes);
    static std::string HexLower(std::string_view bytes);
};

} // namespace engine
