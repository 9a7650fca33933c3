#pragma once
// One text area of the log viewer: every wrapped and styled line added to it, the window of lines it
// shows, its size and how it measures text.
//
// Lines are wrapped character by character to the area's width and kept as they are; a line is styled
// (LoggerMarkup) when a window shows it, so the lines nobody looks at cost no styling. The history keeps the
// newest MAX_LINES lines; older ones are dropped (the shown window follows them). Windows: the first or the
// last lines, or the current window shifted by some lines, each then fitted to the area's height (lines
// dropped while the text is too tall, added while one more still fits).

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "debugmenu/logger/DisplayedLoggerLines.h"
#include "debugmenu/logger/LineStore.h"
#include "debugmenu/logger/LoggerTextSettings.h"

namespace ZBDebug::DebugMenu {

class DebugLoggerText {
public:
    static constexpr const char* GREEN_COLOR = "#61ff8c";
    static constexpr const char* BLUE_COLOR = "#a3d6ff";
    static constexpr const char* LIGHT_BLUE_COLOR = "#90f5f3";
    // Lines kept per area; past it the oldest go.
    static constexpr size_t MAX_LINES = 20000;
    // Characters of one added string that are wrapped; the rest is cut (the log file keeps it all).
    static constexpr size_t MAX_STRING_LENGTH = 8192;

    DebugLoggerText() = default;
    DebugLoggerText(glm::vec2 worldSize, LoggerTextSettings settings);

    // Wraps `text` to the width and keeps its lines. `sharedPrefix`: the length of a start that many strings
    // share (a message's time tag and type): its width is measured once and remembered.
    void AddString(std::string_view text, size_t sharedPrefix = 0);
    // The window of the first lines, of the last lines, or of the current one moved by `steps` lines.
    void ShowFirstLines();
    void ShowLastLines();
    void ShowShiftedLines(int steps);

    // The kept lines, unstyled (the viewer's type tags are in them).
    const LineStore& LoggerLines() const { return m_lines; }
    const DisplayedLoggerLines& DisplayedLines() const { return m_displayed; }
    glm::vec2 WorldSize() const { return m_worldSize; }
    void SetWorldSize(glm::vec2 size) { m_worldSize = size; }
    const LoggerTextSettings& Settings() const { return m_settings; }
    // Lines dropped from the front so far (ids of the kept lines start after them).
    size_t droppedLines() const { return m_dropped; }

    // First id / (lines − shown), 0 when nothing is hidden.
    float ScrollValue() const;
    // Shown / lines; 1 when there are no lines.
    float ScrollSize() const;

private:
    int PreferredCount() const;
    // Builds the window over [first, last] (inclusive); an invalid range logs an error and empties it.
    void Build(int first, int last, bool growUpwards);
    void Fit(bool growUpwards);
    void Keep(std::string_view line);
    // A kept line as a window shows it: styled.
    std::string Shown(size_t id) const;

    glm::vec2 m_worldSize{0.0f};
    LoggerTextSettings m_settings;
    LineStore m_lines;
    std::string m_prefix; // the last shared prefix, its width and its last code point
    float m_prefixWidth = -1.0f;
    uint32_t m_prefixLast = 0;
    DisplayedLoggerLines m_displayed;
    size_t m_dropped = 0;
};

} // namespace ZBDebug::DebugMenu
