#pragma once
// The log viewer's text work, as linear scans (no backtracking patterns, so a long message cannot run
// the stack or the clock out): removing mark-up tags, and the three styling rules of a wrapped line.

#include <string>
#include <string_view>

namespace ZBDebug::DebugMenu::LoggerMarkup {

constexpr const char* SYSTEM_COLOR = "#61ff8c";  // a system name in front of " ::"
constexpr const char* METHOD_COLOR = "#a3d6ff";  // a call written "::Name(arg)"
constexpr const char* BOOLEAN_COLOR = "#90f5f3"; // true, True, false, False

// Removes every tag: from a '<' to the nearest '>' after it (line breaks included). A '<' with no '>'
// after it is text.
std::string StripTags(std::string_view text);
// The length of one of the viewer's own tags at text[at] ("<b>", "</b>", "<color=#rrggbb>", "</color>"),
// or 0: only these take no room when a line is measured; any other '<' is text.
size_t OwnTagLength(std::string_view text, size_t at);
// Whether StyleLine could change the line (a "::" or a boolean's letters in it): most lines need nothing.
bool NeedsStyle(std::string_view line);

// 1. The first system name (in the systems' order) found whole before " ::" is coloured there (its first
//    such place).
// 2. Every "::" directly followed by an optional blank, a word of letters and digits and "(word)" becomes
//    "::<color=...>" + that call + "</color>".
// 3. Every whole word "true", "True", "false" or "False" is coloured.
std::string StyleLine(std::string_view line);

} // namespace ZBDebug::DebugMenu::LoggerMarkup
