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

// 1. The first system name (in the systems' order) found whole before " ::" is coloured there (its first
//    such place).
// 2. Every "::" directly followed by an optional blank, a word of letters and digits and "(word)" becomes
//    "::<color=...>" + that call + "</color>".
// 3. Every whole word "true", "True", "false" or "False" is coloured.
std::string StyleLine(std::string_view line);

} // namespace ZBDebug::DebugMenu::LoggerMarkup
