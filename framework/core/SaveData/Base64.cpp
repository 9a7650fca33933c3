/*
 * Converts bytes to Base64 text and back, with both directions driven by one alphabet. The encoder
 * turns each three bytes into four characters and pads the last group. The decoder looks
 * characters up in a table built from the same alphabet at compile time, collects four six-bit
 * values into one number and splits that into bytes.
 */
#include "framework/core/SaveData/Base64.h"

#include <array>
#include <cstdint>

namespace ZBCore::SaveData {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t SKIP = -2;
constexpr int8_t INVALID = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) {
        entry = INVALID;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
    }
    table[' '] = SKIP;
    table['\t'] = SKIP;
    table['\r'] = SKIP;
    table['\n'] = SKIP;
    return table;
}

constexpr std::array<int8_t, 256> DECODE_TABLE = MakeDecodeTable();

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups, so 4 bytes give (4 + 2) / 3 * 4 = 8 characters. The loops below
    // write through a raw pointer and rely on this exact size.
    out.resize((bytes.size() + 2) / 3 * 4);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t triple = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        *o++ = ALPHABET[(triple >> 18) & 63];
        *o++ = ALPHABET[(triple >> 12) & 63];
        *o++ = ALPHABET[(triple >> 6) & 63];
        *o++ = ALPHABET[triple & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t triple = uint32_t{in[i]} << 16;
        if (rest == 2) {
            triple |= uint32_t{in[i + 1]} << 8;
        }
        *o++ = ALPHABET[(triple >> 18) & 63];
        *o++ = ALPHABET[(triple >> 12) & 63];
        *o++ = rest == 2 ? ALPHABET[(triple >> 6) & 63] : '=';
        *o++ = '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t quad = 0;
    int filled = 0;
    int padding = 0;
    for (const char c : text) {
        if (c == '=') {
            ++padding;
            // Padding may only fill the third and fourth places of a group. After a padded group
            // the count is 3, so a further "=" fails here too.
            if (padding > 2 || filled < 2) {
                return std::nullopt;
            }
            quad <<= 6;
            ++filled;
        } else {
            const int8_t value = DECODE_TABLE[static_cast<unsigned char>(c)];
            if (value == SKIP) {
                continue;
            }
            if (value == INVALID || padding > 0) {
                return std::nullopt;
            }
            quad = (quad << 6) | static_cast<uint32_t>(value);
            ++filled;
        }
        if (filled == 4) {
            out.push_back(static_cast<char>((quad >> 16) & 0xFF));
            // Each "=" removes one byte from the group: "TQ==" yields the single byte "M".
            if (padding < 2) {
                out.push_back(static_cast<char>((quad >> 8) & 0xFF));
            }
            if (padding < 1) {
                out.push_back(static_cast<char>(quad & 0xFF));
            }
            quad = 0;
            filled = 0;
            if (padding > 0) {
                // Padding closes the text; anything after it but blanks is refused above.
                padding = 3;
            }
        }
    }
    // Leftover characters mean the text ended inside a group.
    if (filled != 0) {
        return std::nullopt;
    }
    return out;
}

} // namespace ZBCore::SaveData
