#include "debugmenu/logger/DebugLogger.h"

#include <cmath>

#include "debugmenu/logger/LoggerMarkup.h"
#include "debugmenu/logger/LogsCollector.h"
#include "engine/core/World.h"
#include "engine/text/TextFormat.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace ZBDebug::DebugMenu {
namespace {

// Pieces of `text` between line breaks, empty ones dropped.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r') {
            piece.remove_suffix(1);
        }
        if (!piece.empty()) {
            lines.push_back(piece);
        }
        start = end + 1;
    }
    return lines;
}

glm::vec2 AreaSize(const engine::Text& text) {
    const auto* rt = text.GetComponent<engine::RectTransform>();
    return rt != nullptr ? rt->rect().size : glm::vec2(0.0f);
}

} // namespace

const char* DebugLogger::TypeColor(engine::LogType type) {
    switch (type) {
    case engine::LogType::Error:
        return RED_COLOR;
    case engine::LogType::Assert:
        return WHITE_COLOR;
    case engine::LogType::Warning:
        return ORANGE_COLOR;
    case engine::LogType::Log:
        return WHITE_COLOR;
    case engine::LogType::Exception:
        return RED_COLOR;
    }
    return WHITE_COLOR;
}

std::string DebugLogger::TypeName(engine::LogType type) {
    switch (type) {
    case engine::LogType::Error:
        return "Error";
    case engine::LogType::Assert:
        return "Assert";
    case engine::LogType::Warning:
        return "Warning";
    case engine::LogType::Log:
        return "Log";
    case engine::LogType::Exception:
        return "Exception";
    }
    return std::to_string(static_cast<int>(type));
}

std::string DebugLogger::StyledType(engine::LogType type) {
    return std::string("<b><color=") + TypeColor(type) + ">" + TypeName(type) + "</color></b>";
}

std::string DebugLogger::TimeTag(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) {
        seconds = 0.0;
    }
    const auto minutes = static_cast<int64_t>(std::floor(std::fmod(seconds / 60.0, 60.0)));
    const auto secs = static_cast<int64_t>(std::floor(std::fmod(seconds, 60.0)));
    return "[" + engine::TextFormat::FormatPadded(minutes, 2) + ":" + engine::TextFormat::FormatPadded(secs, 2) + "]";
}

void DebugLogger::Initialize(const std::vector<engine::Text*>& texts) {
    for (engine::Text* text : texts) {
        if (text == nullptr || LoggerTextOf(text) != nullptr) {
            continue;
        }
        m_loggerTexts.push_back({text, DebugLoggerText(AreaSize(*text), LoggerTextSettings(*text))});
    }
    if (m_subscription == 0) {
        m_subscription = engine::Log::Subscribe([this](const engine::LogRecord& r) { OnLogRecord(r); });
    }
    engine::World* world = engine::World::Current();
    if (LogsCollector* collector = world != nullptr ? world->FindObjectOfType<LogsCollector>(true) : nullptr) {
        const std::vector<LogsCollector::Log> logs = collector->GetLogs(); // a copy: handling may log
        for (const auto& log : logs) {
            HandleNewLog(log.LogString, log.StackTrace, log.Type);
        }
        world->Destroy(&collector->gameObject());
    }
}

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
    pending.swap(m_pending);
    for (const Pending& p : pending) {
        HandleNewLog(p.message, p.stackTrace, p.type);
    }
}

void DebugLogger::HandleNewLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    m_busy = true;
    const std::string clean = LoggerMarkup::StripTags(logString);
    const std::vector<std::string_view> message = Lines(clean);
    const std::vector<std::string_view> trace =
        type == engine::LogType::Exception ? Lines(stackTrace) : std::vector<std::string_view>{};
    const std::string tag = TimeTag(engine::Time::unscaledTimeAsDouble());
    const bool newSecond = tag != m_prevTimeTag;
    m_prevTimeTag = tag;
    std::string first;
    first.reserve(tag.size() + 40 + (message.empty() ? 0 : message[0].size()));
    first.append(tag).append(" ").append(StyledType(type)).append(" ");
    if (!message.empty()) {
        first.append(message[0]);
    }
    for (Area& area : m_loggerTexts) {
        DebugLoggerText& lines = area.lines;
        if (newSecond && !lines.LoggerLines().empty()) {
            lines.AddString(" ");
        }
        lines.AddString(first);
        for (size_t i = 1; i < message.size(); ++i) {
            lines.AddString(message[i]);
        }
        for (std::string_view line : trace) {
            lines.AddString(line);
        }
    }
    OnLoggerUpdatedEvent.Raise();
    m_busy = false;
}

DebugLoggerText* DebugLogger::LoggerTextOf(engine::Text* text) {
    for (Area& area : m_loggerTexts) {
        if (text != nullptr && area.text.Get() == text) {
            return &area.lines;
        }
    }
    return nullptr;
}

const DebugLoggerText* DebugLogger::LoggerTextOf(engine::Text* text) const {
    return const_cast<DebugLogger*>(this)->LoggerTextOf(text);
}

void DebugLogger::Show(engine::Text* text, DebugLoggerText& area) {
    text->SetText(area.DisplayedLines().Text());
}

void DebugLogger::DisplayFirstLogs(engine::Text* text) {
    if (DebugLoggerText* area = LoggerTextOf(text)) {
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

std::string DebugLogger::GetAllLogs(engine::Text* text) const {
    const DebugLoggerText* area = LoggerTextOf(text);
    if (area == nullptr || area->LoggerLines().empty()) {
        return {};
    }
    // Line by line, valid mark-up only: a '<' that a message kept as text stays, and cannot swallow the
    // text up to a tag of ours.
    std::string all;
    bool firstLine = true;
    for (const std::string& line : area->LoggerLines()) {
        if (!firstLine) {
            all += '\n';
        }
        firstLine = false;
        all += engine::RichText::Strip(line);
    }
    return all;
}

} // namespace ZBDebug::DebugMenu
