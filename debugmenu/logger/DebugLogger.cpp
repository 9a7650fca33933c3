/*
 * Feeds engine log records into one line store per registered text and shows a window of those
 * lines on request. Records arrive through a log subscription, or from a LogsCollector replayed by
 * Initialize, and meet in HandleNewLog, which formats each one once and adds it to every store. A
 * busy flag guards this work: records logged meanwhile are queued and handled by a later Update.
 * Adding lines does not redraw a text; it raises an event, and the Display methods do the drawing.
 */
#include "debugmenu/logger/DebugLogger.h"

#include <cmath>

#include "debugmenu/logger/LoggerMarkup.h"
#include "debugmenu/logger/LoggerMessage.h"
#include "debugmenu/logger/LogsCollector.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace ZBDebug::DebugMenu {
namespace {

// A text without a RectTransform counts as an area of zero size.
glm::vec2 AreaSize(const engine::Text& text) {
    const auto* rt = text.GetComponent<engine::RectTransform>();
    return rt != nullptr ? rt->rect().size : glm::vec2(0.0f);
}

} // namespace

// This and the next three methods only forward to LoggerMessage, which keeps the formatting in one
// place.
const char* DebugLogger::TypeColor(engine::LogType type) {
    return LoggerMessage::TypeColor(type);
}

std::string DebugLogger::TypeName(engine::LogType type) {
    return LoggerMessage::TypeName(type);
}

std::string DebugLogger::StyledType(engine::LogType type) {
    return LoggerMessage::StyledType(type);
}

std::string DebugLogger::TimeTag(double secondsSinceStartUp) {
    return LoggerMessage::TimeTag(secondsSinceStartUp);
}

// May be called again: known texts are skipped and the subscription is made once. A text added
// later receives only the messages handled from then on.
void DebugLogger::Initialize(const std::vector<engine::Text*>& texts) {
    for (engine::Text* text : texts) {
        // Also catches a text listed twice in the same call, as the first occurrence is already
        // registered by then.
        if (text == nullptr || LoggerTextOf(text) != nullptr) {
            continue;
        }
        const LoggerTextSettings settings(engine::UI::Font(), text->m_fontSize, text->m_lineSpacing);
        m_loggerTexts.push_back({text, DebugLoggerText(AreaSize(*text), settings)});
    }
    // Zero stands for not subscribed. Subscribing before the replay means that records logged
    // during it reach the queue instead of being missed.
    if (m_subscription == 0) {
        m_subscription = engine::Log::Subscribe([this](const engine::LogRecord& r) { OnLogRecord(r); });
    }
    engine::World* world = engine::World::Current();
    if (LogsCollector* collector = world != nullptr ? world->FindObjectOfType<LogsCollector>(true) : nullptr) {
        const std::vector<LogsCollector::Log> logs = collector->GetLogs(); // a copy: handling may log
        for (const auto& log : logs) {
            HandleNewLog(log.LogString, log.StackTrace, log.Type);
        }
        // Destroyed once replayed, so that a later Initialize does not add the same messages a
        // second time.
        world->Destroy(&collector->gameObject());
    }
}

// The subscribed callback captures this object, so it has to be removed before the object goes
// away.
void DebugLogger::OnDestroy() {
    if (m_subscription != 0) {
        engine::Log::Unsubscribe(m_subscription);
        m_subscription = 0;
    }
}

void DebugLogger::OnLogRecord(const engine::LogRecord& record) {
    if (m_busy) {
        // Logged by the viewer's own work (or by a listener of its update): handled next frame, so the
        // viewer never re-enters itself.
        if (m_pending.size() < 64) {
            m_pending.push_back({record.message, record.stackTrace, record.type});
        }
        return;
    }
    HandleNewLog(record.message, record.stackTrace, record.type);
}

void DebugLogger::Update() {
    DrainPending();
}

void DebugLogger::DrainPending() {
    if (m_pending.empty() || m_busy) {
        return;
    }
    std::vector<Pending> pending;
    // Swapping leaves an empty queue for records logged during the loop. They wait for the next
    // Update, so the vector being walked does not change and the loop ends.
    pending.swap(m_pending);
    for (const Pending& p : pending) {
        HandleNewLog(p.message, p.stackTrace, p.type);
    }
}

// The time tag is taken when the message is handled, so queued and replayed messages carry that
// time and not the time they were logged.
void DebugLogger::HandleNewLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    m_busy = true;
    // Most messages have no tag: no copy for them.
    std::string clean;
    const bool tagged = logString.find('<') != std::string::npos;
    if (tagged) {
        clean = LoggerMarkup::StripTags(logString);
    }
    const double seconds = engine::Time::unscaledTimeAsDouble();
    // Whole seconds decide whether a new tag is due: 12.4 and 12.9 both give 12 and share a tag,
    // while 13.0 starts another. Negative or non-finite times count as 0.
    const auto second = static_cast<int64_t>(std::isfinite(seconds) && seconds > 0.0 ? std::floor(seconds) : 0.0);
    const bool newSecond = m_prevTimeTag.empty() || second != m_prevSecond;
    if (newSecond) {
        m_prevTimeTag = TimeTag(seconds);
        m_prevSecond = second;
    }
    const LoggerMessage::MessageLines lines = LoggerMessage::Compose(
        m_prevTimeTag, tagged ? std::string_view(clean) : std::string_view(logString), stackTrace, type);
    for (Area& area : m_loggerTexts) {
        LoggerMessage::Add(area.lines, newSecond, lines);
    }
    // Raised while still busy, so a listener that logs adds to the queue instead of re-entering
    // this method.
    OnLoggerUpdatedEvent.Raise();
    m_busy = false;
}

DebugLoggerText* DebugLogger::LoggerTextOf(engine::Text* text) {
    for (Area& area : m_loggerTexts) {
        // The null check matters: a reference that yields null would otherwise match a null
        // argument.
        if (text != nullptr && area.text.Get() == text) {
            return &area.lines;
        }
    }
    return nullptr;
}

const DebugLoggerText* DebugLogger::LoggerTextOf(engine::Text* text) const {
    // The cast only reuses the search above, which modifies nothing.
    return const_cast<DebugLogger*>(this)->LoggerTextOf(text);
}

void DebugLogger::Show(engine::Text* text, DebugLoggerText& area) {
    text->SetText(area.DisplayedLines().Text());
}

// The three Display methods share one pattern: measure the area again, since its size may have
// changed, move the window, then write the text.
void DebugLogger::DisplayFirstLogs(engine::Text* text) {
    if (DebugLoggerText* area = LoggerTextOf(text)) {
        // Restored rather than cleared, because a listener of the update event may call this while
        // HandleNewLog is still busy.
        const bool wasBusy = m_busy;
        m_busy = true;
        area->SetWorldSize(AreaSize(*text));
        area->ShowFirstLines();
        Show(text, *area);
        m_busy = wasBusy;
    }
}

void DebugLogger::DisplayLastLogs(engine::Text* text) {
    if (DebugLoggerText* area = LoggerTextOf(text)) {
        const bool wasBusy = m_busy;
        m_busy = true;
        area->SetWorldSize(AreaSize(*text));
        area->ShowLastLines();
        Show(text, *area);
        m_busy = wasBusy;
    }
}

void DebugLogger::DisplayShiftedLogs(engine::Text* text, int steps) {
    DebugLoggerText* area = LoggerTextOf(text);
    // Zero steps return before measuring or drawing, so the text keeps what it shows.
    if (area == nullptr || steps == 0) {
        return;
    }
    const bool wasBusy = m_busy;
    m_busy = true;
    area->SetWorldSize(AreaSize(*text));
    area->ShowShiftedLines(steps);
    Show(text, *area);
    m_busy = wasBusy;
}

// An unregistered text gives false here, and 0 from the two scroll queries below.
bool DebugLogger::IsDisplayingBottomLogs(engine::Text* text) const {
    const DebugLoggerText* area = LoggerTextOf(text);
    return area != nullptr && area->DisplayedLines().IsBottom;
}

float DebugLogger::GetScrollValue(engine::Text* text) const {
    const DebugLoggerText* area = LoggerTextOf(text);
    return area != nullptr ? area->ScrollValue() : 0.0f;
}

float DebugLogger::GetScrollSize(engine::Text* text) const {
    const DebugLoggerText* area = LoggerTextOf(text);
    return area != nullptr ? area->ScrollSize() : 0.0f;
}

// Returns all the lines held for the text, not just the displayed window, with breaks between
// lines and none at the end.
std::string DebugLogger::GetAllLogs(engine::Text* text) const {
    const DebugLoggerText* area = LoggerTextOf(text);
    if (area == nullptr || area->LoggerLines().empty()) {
        return {};
    }
    // Line by line, valid mark-up only: a '<' that a message kept as text stays, and cannot swallow the
    // text up to a tag of ours.
    std::string all;
    bool firstLine = true;
    for (std::string_view line : area->LoggerLines()) {
        if (!firstLine) {
            all += '\n';
        }
        firstLine = false;
        all += engine::RichText::Strip(line);
    }
    return all;
}

} // namespace ZBDebug::DebugMenu
