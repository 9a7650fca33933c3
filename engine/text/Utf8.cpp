/*
 * Steps through UTF-8 text one character at a time, forwards or backwards. NextCodepoint does the
 * decoding and the other functions build on it, so stepping and counting agree on where characters
 * start, even in malformed text.
 */
#include "engine/text/Utf8.h"

namespace engine::Utf8 {

uint32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto c0 = static_cast<unsigned char>(text[i]);
    if (c0 < 0x80) {
        ++i;
        return c0;
    }
    int length = 0;
    uint32_t cp = 0;
    if ((c0 & 0xE0) == 0xC0) {
        length = 2;
        cp = c0 & 0x1F;
    } else if ((c0 & 0xF0) == 0xE0) {
        length = 3;
        cp = c0 & 0x0F;
    } else if ((c0 & 0xF8) == 0xF0) {
        length = 4;
        cp = c0 & 0x07;
    } else {
        ++i;
        return REPLACEMENT;
    }
    if (i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so C3 41 gives the replacement and then 'A'.
            ++i;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(length);
    return cp;
}

size_t NextBoundary(std::string_view text, size_t i) {
    if (i >= text.size()) {
        return text.size();
    }
    NextCodepoint(text, i);
    return i;
}

size_t PreviousBoundary(std::string_view text, size_t i) {
    if (i == 0 || text.empty()) {
        return 0;
    }
    if (i > text.size()) {
        i = text.size();
    }
    // Step back over continuation bytes, then check that the sequence found really ends at i; a stray
    // continuation byte is a character of its own.
    size_t start = i - 1;
    // Three steps are enough, as a sequence has at most four bytes.
    for (int back = 0; back < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80; ++back) {
        --start;
    }
    size_t probe = start;
    NextCodepoint(text, probe);
    // For 'a' then 80 with i = 2, start is 0 but decoding ends at 1, so the result is 1.
    return probe == i ? start : i - 1;
}

size_t Count(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) {
        NextCodepoint(text, i);
    }
    return n;
}

} // namespace engine::Utf8
