#pragma once
// The window of a text area's lines that is shown: the lines, the ids (indices into the area's lines) of
// the first and last one, and whether it reaches the newest line.

#include <string>
#include <vector>

namespace ZBDebug::DebugMenu {

struct DisplayedLoggerLines {
    static constexpr int DEFAULT_LINES_COUNT = 30;

    std::vector<std::string> Lines;
    int FirstLineId = 0;
    int LastLineId = 0;
    bool IsBottom = true;

    int count() const { return static_cast<int>(Lines.size()); }
    // The lines joined with "\n".
    std::string Text() const;
};

} // namespace ZBDebug::DebugMenu
