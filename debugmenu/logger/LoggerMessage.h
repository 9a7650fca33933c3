#pragma once
// How one log message becomes the viewer's lines in a text area: its type's colour and name, the
// "[mm:ss]" time tag, the message split at its line breaks, and the lines added to the area (a blank
// line first when the second changed, the tag and the styled type before the first line, the stack
// trace's lines after an exception's). Plain functions, so tests and the fuzz target drive exactly what
// the viewer does.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace ZBDebug::DebugMenu {

class DebugLoggerText;

namespace LoggerMessage {

// "#ff3f14" for errors and exceptions, "#ffc040" for warnings, "#fafafa" for the rest.
const char* TypeColor(engine::LogType type);
// "Error", "Assert", "Warning", "Log", "Exception"; another type is its number.
std::string TypeName(engine::LogType type);
// "<b><color=#ff3f14>Error</color></b>".
const std::string& StyledType(engine::LogType type);
// "[mm:ss]" of seconds since start-up (minutes within the hour); 0 for a time that is no number.
std::string TimeTag(double secondsSinceStartUp);
// The pieces between line breaks (a "\r" before a break dropped), empty ones dropped.
std::vector<std::string_view> SplitLines(std::string_view text);

// The lines a message adds to every area: the first with the time tag and the styled type before it,
// then the message's other lines and (for an exception) the stack trace's. The views point into the
// message and the stack trace given to Compose.
struct MessageLines {
    std::string first;
    size_t prefix = 0; // the length of `first`'s time tag and styled type, which messages share
    std::vector<std::string_view> more;
};
MessageLines Compose(std::string_view timeTag, std::string_view message, std::string_view stackTrace,
                     engine::LogType type);
// Adds a composed message to `area`; `newSecond`: the time tag changed since the last message (a blank
// line goes first, unless the area is empty).
void Add(DebugLoggerText& area, bool newSecond, const MessageLines& lines);

} // namespace LoggerMessage
} // namespace ZBDebug::DebugMenu
