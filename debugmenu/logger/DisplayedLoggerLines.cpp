/*
 * Joins a window's lines into one text; the first pass sums an upper bound of the size, so the
 * second appends without reallocating.
 */
#include "debugmenu/logger/DisplayedLoggerLines.h"

namespace ZBDebug::DebugMenu {

std::string DisplayedLoggerLines::Text() const {
    size_t size = 0;
    for (const std::string& line : Lines) {
        size += line.size() + 1;
    }
    std::string text;
    text.reserve(size);
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += Lines[i];
    }
    return text;
}

} // namespace ZBDebug::DebugMenu
