#pragma once
// UTF-8 stepping shared by text measuring, wrapping and editing. Malformed input never stops a walk: a bad
// byte decodes as the replacement code point and counts as one character of its own.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::Utf8 {

constexpr uint32_t REPLACEMENT = '?';

// Decodes the sequence at text[i] (i < text.size()) and moves i past it.
uint32_t NextCodepoint(std::string_view text, size_t& i);
// The start of the character after the one at byte i (text.size() at the end).
size_t NextBoundary(std::string_view text, size_t i);
// The start of the character before byte i (0 at the start).
size_t PreviousBoundary(std::string_view text, size_t i);
// Characters (code points, malformed bytes one each) in text.
size_t Count(std::string_view text);

} // namespace engine::Utf8
