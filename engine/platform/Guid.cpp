/*
 * Draws four 32-bit words from one shared random device, stamps the version and variant bits into
 * the 16 bytes and writes them as text.
 */
#include "engine/platform/Guid.h"

#include <array>
#include <random>

namespace engine {
namespace {

// std::random_device reads the kernel's random source on Linux; one device for the run is enough.
std::random_device& Source() {
    static std::random_device s_device;
    return s_device;
}

} // namespace

std::string Guid::NewGuid() {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = Source()();
        for (size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
        }
    }
    // Only the high half changes: 0xA7 becomes 0x47.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4: random
    // The top two bits become 10, so this digit is 8, 9, a or b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // variant 1
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out.push_back('-');
        }
        out.push_back(DIGITS[bytes[i] >> 4]);
        out.push_back(DIGITS[bytes[i] & 0x0F]);
    }
    return out;
}

uint32_t Guid::RandomNumber() {
    // Clearing the top bit keeps the value within a signed 32-bit int.
    return Source()() & 0x7FFFFFFFu;
}

} // namespace engine
