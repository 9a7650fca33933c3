#include "debugmenu/logger/DebugLoggerText.h"

#include <algorithm>

#include <fmt/format.h>

#include "debugmenu/logger/LoggerMarkup.h"
#include "engine/log/Log.h"
#include "engine/text/Utf8.h"

namespace ZBDebug::DebugMenu {

DebugLoggerText::DebugLoggerText(glm::vec2 worldSize, LoggerTextSettings settings)
    : m_worldSize(worldSize), m_settings(std::move(settings)) {}

void DebugLoggerText::Keep(std::string line) {
    m_lines.push_back(LoggerMarkup::StyleLine(line));
    if (m_lines.size() > MAX_LINES) {
        m_lines.pop_front();
        ++m_dropped;
        // The shown window keeps pointing at the same lines, and never before the first kept one.
        m_displayed.FirstLineId = std::max(0, m_displayed.FirstLineId - 1);
        m_displayed.LastLineId = std::max(0, m_displayed.LastLineId - 1);
    }
}

void DebugLoggerText::AddString(std::string_view text) {
    if (text.size() > MAX_STRING_LENGTH) {
        size_t cut = MAX_STRING_LENGTH;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut; // on a character's start
        }
        text = text.substr(0, cut);
    }
    const float limit = m_worldSize.x;
    std::string line;
    line.reserve(std::min<size_t>(text.size(), 160));
    LoggerTextSettings::Pen pen;
    size_t i = 0;
    while (i < text.size()) {
        // A tag of ours (the styled type) goes in whole and takes no room.
        if (text[i] == '<') {
            if (const size_t close = text.find('>', i + 1); close != std::string_view::npos) {
                line.append(text.substr(i, close + 1 - i));
                i = close + 1;
                continue;
            }
        }
        const size_t start = i;
        const uint32_t cp = engine::Utf8::NextCodepoint(text, i);
        if (!line.empty() && pen.width > 0.0f && m_settings.WidthWith(pen, cp) > limit) {
            Keep(std::move(line));
            line.clear();
            pen = {};
        }
        line.append(text.substr(start, i - start));
        m_settings.Advance(pen, cp);
    }
    Keep(std::move(line));
}

int DebugLoggerText::PreferredCount() const {
    return m_displayed.LastLineId < DisplayedLoggerLines::DEFAULT_LINES_COUNT
               ? DisplayedLoggerLines::DEFAULT_LINES_COUNT
               : m_displayed.count();
}

void DebugLoggerText::ShowFirstLines() {
    const int total = static_cast<int>(m_lines.size());
    const int n = std::min(total, PreferredCount());
    Build(0, n - 1, false);
}

void DebugLoggerText::ShowLastLines() {
    const int total = static_cast<int>(m_lines.size());
    const int n = std::min(total, PreferredCount());
    Build(total - n, total - 1, true);
}

void DebugLoggerText::ShowShiftedLines(int steps) {
    if (steps == 0) {
        return;
    }
    const int total = static_cast<int>(m_lines.size());
    if (steps < 0) {
        steps = std::max(steps, -m_displayed.FirstLineId);
    } else {
        steps = std::min(steps, total - 1 - m_displayed.LastLineId);
    }
    Build(m_displayed.FirstLineId + steps, m_displayed.LastLineId + steps, steps < 0);
}

void DebugLoggerText::Build(int first, int last, bool growUpwards) {
    const int total = static_cast<int>(m_lines.size());
    m_displayed.Lines.clear();
    const char* problem = first < 0       ? "the first line is before the start"
                          : last >= total ? "the last line is past the end"
                          : last < first  ? "the range is empty"
                                          : nullptr;
    if (problem != nullptr) {
        if (total > 0) {
            engine::Log::Error(fmt::format("firstLineId: {} noLogs: {} {}", first, total, problem));
        }
        m_displayed.FirstLineId = 0;
        m_displayed.LastLineId = 0;
        m_displayed.IsBottom = true;
        return;
    }
    m_displayed.Lines.assign(m_lines.begin() + first, m_lines.begin() + last + 1);
    m_displayed.FirstLineId = first;
    m_displayed.LastLineId = last;
    m_displayed.IsBottom = last == total - 1;
    Fit(growUpwards);
}

void DebugLoggerText::Fit(bool growUpwards) {
    // Every kept line is one line tall at this width, so the window's height is its count × the line height.
    const int total = static_cast<int>(m_lines.size());
    auto tooTall = [this] { return m_settings.HeightOf(m_displayed.count()) > m_worldSize.y; };
    while (m_displayed.count() > 1 && tooTall()) {
        if (growUpwards) {
            m_displayed.Lines.erase(m_displayed.Lines.begin());
            ++m_displayed.FirstLineId;
        } else {
            m_displayed.Lines.pop_back();
            --m_displayed.LastLineId;
        }
    }
    for (;;) {
        const bool room = m_settings.HeightOf(m_displayed.count() + 1) <= m_worldSize.y;
        if (!room) {
            break;
        }
        if (!growUpwards && m_displayed.LastLineId + 1 < total) {
            ++m_displayed.LastLineId;
            m_displayed.Lines.push_back(m_lines[static_cast<size_t>(m_displayed.LastLineId)]);
        } else if (growUpwards && m_displayed.FirstLineId > 0) {
            --m_displayed.FirstLineId;
            m_displayed.Lines.insert(m_displayed.Lines.begin(), m_lines[static_cast<size_t>(m_displayed.FirstLineId)]);
        } else {
            break;
        }
    }
    m_displayed.IsBottom = m_displayed.LastLineId == total - 1;
}

float DebugLoggerText::ScrollValue() const {
    const int hidden = static_cast<int>(m_lines.size()) - m_displayed.count();
    return hidden > 0 ? static_cast<float>(m_displayed.FirstLineId) / static_cast<float>(hidden) : 0.0f;
}

float DebugLoggerText::ScrollSize() const {
    if (m_lines.empty()) {
        return 1.0f;
    }
    return static_cast<float>(m_displayed.count()) / static_cast<float>(m_lines.size());
}

} // namespace ZBDebug::DebugMenu
