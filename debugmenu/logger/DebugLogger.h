#pragma once
// The log viewer: every message of the program's log, wrapped to each of its text areas, coloured by type
// and styled (LoggerMarkup), with the display operations that show a window of lines in an area. A
// message from a collector made earlier is taken over when the viewer starts.
//
// Handling a message: mark-up tags removed; split into lines; a "[mm:ss]" tag of the time since start-up
// (a blank line before it when the second changed); the first line after the tag and the styled type;
// for exceptions the stack trace's lines after the message's. Then OnLoggerUpdatedEvent.
// A message logged while the viewer is busy (its own error texts) waits and is handled next frame.

#include <string>
#include <vector>

#include "debugmenu/logger/DebugLoggerText.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/log/Log.h"

namespace engine {
class Text;
}

namespace ZBDebug::DebugMenu {

class DebugLogger : public engine::Component {
public:
    static constexpr const char* WHITE_COLOR = "#fafafa";
    static constexpr const char* ORANGE_COLOR = "#ffc040";
    static constexpr const char* RED_COLOR = "#ff3f14";

    // The colour of a message type and its name ("Error", "Assert", "Warning", "Log", "Exception"; another
    // type shows its number in white).
    static const char* TypeColor(engine::LogType type);
    static std::string TypeName(engine::LogType type);
    // "<b><color=#ff3f14>Error</color></b>".
    static std::string StyledType(engine::LogType type);
    // "[mm:ss]" of seconds since start-up.
    static std::string TimeTag(double secondsSinceStartUp);

    // One text area per given text (its size and font from the text); subscribes to the log and takes
    // over a collector's messages.
    void Initialize(const std::vector<engine::Text*>& texts);
    void HandleNewLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);

    void DisplayFirstLogs(engine::Text* text);
    void DisplayLastLogs(engine::Text* text);
    void DisplayShiftedLogs(engine::Text* text, int steps);
    bool IsDisplayingBottomLogs(engine::Text* text) const;
    float GetScrollValue(engine::Text* text) const;
    float GetScrollSize(engine::Text* text) const;
    // Every line of the area joined with "\n", tags removed; "" for an unknown area or one without lines.
    std::string GetAllLogs(engine::Text* text) const;
    DebugLoggerText* LoggerTextOf(engine::Text* text);
    const DebugLoggerText* LoggerTextOf(engine::Text* text) const;

    engine::Event<> OnLoggerUpdatedEvent;

    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        std::string message;
        std::string stackTrace;
        engine::LogType type;
    };
    void OnLogRecord(const engine::LogRecord& record);
    void Show(engine::Text* text, DebugLoggerText& area);
    void DrainPending();

    struct Area {
        engine::Ref<engine::Text> text;
        DebugLoggerText lines;
    };
    std::vector<Area> m_loggerTexts; // one per text area, in Initialize's order
    std::string m_prevTimeTag;
    int64_t m_prevSecond = -1; // the whole second m_prevTimeTag was made for
    int m_subscription = 0;
    bool m_busy = false;
    std::vector<Pending> m_pending;
};

} // namespace ZBDebug::DebugMenu
