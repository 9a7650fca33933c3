#include "debugmenu/logger/DebugLoggerText.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "debugmenu/logger/LoggerMarkup.h"
#include "engine/log/Log.h"
#include "engine/text/Utf8.h"

namespace ZBDebug::DebugMenu {

DebugLoggerText::DebugLoggerText(glm::vec2 worldSize, LoggerTextSettings settings)
    : m_worldSize(worldSize), m_settings(std::move(settings)) {}

void DebugLoggerText::Keep(std::string_view line) {
    m_lines.Push(line);
    if (m_lines.size() > MAX_LINES) {
        m_lines.PopFront();
        ++m_dropped;
        // The shown window keeps pointing at the same lines, and never before the first kept one.
        m_displayed.FirstLineId = std::max(0, m_displayed.FirstLineId - 1);
        m_displayed.LastLineId = std::max(0, m_displayed.LastLineId - 1);
    }
}

std::string DebugLoggerText::Shown(size_t id) const {
    const std::string_view line = m_lines[id];
    return LoggerMarkup::NeedsStyle(line) ? LoggerMarkup::StyleLine(line) : std::string(line);
}

namespace {

// The viewer's own tags open at some point of a string: a line that breaks there closes them and the next
// line opens them again, so every kept line's mark-up is whole.
struct OpenTags {
    int bold = 0;
    std::array<std::string_view, 4> colours{};
    int colourCount = 0;

    bool any() const { return bold > 0 || colourCount > 0; }
    void Take(std::string_view tag) {
        if (tag == "<b>") {
            ++bold;
        } else if (tag == "</b>") {
            bold = bold > 0 ? bold - 1 : 0;
        } else if (tag == "</color>") {
            colourCount = colourCount > 0 ? colourCount - 1 : 0;
        } else if (colourCount < static_cast<int>(colours.size())) {
            colours[static_cast<size_t>(colourCount++)] = tag;
        }
    }
    void AppendClosers(std::string& out) const {
        for (int k = 0; k < colourCount; ++k) {
            out += "</color>";
        }
        for (int k = 0; k < bold; ++k) {
            out += "</b>";
        }
    }
    void AppendOpeners(std::string& out) const {
        for (int k = 0; k < bold; ++k) {
            out += "<b>";
        }
        for (int k = 0; k < colourCount; ++k) {
            out.append(colours[static_cast<size_t>(k)]);
        }
    }
};

} // namespace

void DebugLoggerText::AddString(std::string_view text, size_t sharedPrefix) {
    if (text.size() > MAX_STRING_LENGTH) {
        size_t cut = MAX_STRING_LENGTH;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut; // on a character's start
        }
        text = text.substr(0, cut);
    }
    // A line is a stretch of `text` (its tags included): measure ahead and keep whole stretches. Printable
    // ASCII goes through the settings' tables directly (the common case, once per character).
    const float limit = m_worldSize.x;
    const float* advance = m_settings.asciiAdvances();
    const float* kerning = m_settings.asciiKerning();
    float width = 0.0f;
    uint32_t previous = 0; // 0: the line's start (its kerning row is zero)
    size_t lineStart = 0;
    size_t i = 0;
    const size_t n = text.size();
    OpenTags open;
    std::string carry; // tags the next line must open again (rare: a break inside the styled type)
    auto keep = [&](size_t end) {
        const std::string_view stretch = text.substr(lineStart, end - lineStart);
        if (carry.empty() && !open.any()) {
            Keep(stretch);
            return;
        }
        std::string line = carry;
        line.append(stretch);
        open.AppendClosers(line);
        Keep(line);
        carry.clear();
        open.AppendOpeners(carry);
    };
    if (sharedPrefix > 0 && sharedPrefix <= n) {
        const std::string_view prefix = text.substr(0, sharedPrefix);
        if (prefix != m_prefix) {
            m_prefix.assign(prefix);
            m_prefixWidth = m_settings.WidthOf(prefix);
            m_prefixLast = 0;
            OpenTags prefixTags;
            for (size_t k = 0; k < prefix.size();) {
                if (const size_t tag = LoggerMarkup::OwnTagLength(prefix, k); tag > 0) {
                    prefixTags.Take(prefix.substr(k, tag));
                    k += tag;
                } else {
                    m_prefixLast = engine::Utf8::NextCodepoint(prefix, k);
                }
            }
            if (prefixTags.any()) {
                m_prefixWidth = -1.0f; // leaves tags open: measure it every time
            }
        }
        // A prefix that fits (and closes its tags) needs no break inside it: start after it.
        if (m_prefixWidth >= 0.0f && m_prefixWidth <= limit) {
            width = m_prefixWidth;
            previous = m_prefixLast;
            i = sharedPrefix;
        }
    }
    while (i < n) {
        // The common case, kept tight: a run of plain ASCII characters after an ASCII one.
        while (i < n && previous < LoggerTextSettings::ASCII) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x80 || c == '<') {
                break;
            }
            float step = kerning[previous * LoggerTextSettings::ASCII + c] + advance[c];
            if (width > 0.0f && width + step > limit) {
                keep(i);
                lineStart = i;
                width = 0.0f;
                step = advance[c];
            }
            width += step;
            previous = c;
            ++i;
        }
        if (i >= n) {
            break;
        }
        // Tags, other code points, and whatever follows them.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '<') {
            // A tag of ours (the styled type) takes no room.
            if (const size_t tag = LoggerMarkup::OwnTagLength(text, i); tag > 0) {
                open.Take(text.substr(i, tag));
                i += tag;
                continue;
            }
        }
        const size_t start = i;
        size_t next = i; // a copy, so the loop's index can stay in a register
        const uint32_t cp = c < 0x80 ? (++next, c) : engine::Utf8::NextCodepoint(text, next);
        i = next;
        float step = m_settings.Step(previous == 0 ? -1 : static_cast<int>(previous), cp);
        if (width > 0.0f && width + step > limit) {
            keep(start);
            lineStart = start;
            width = 0.0f;
            step = m_settings.Step(-1, cp);
        }
        width += step;
        previous = cp;
    }
    keep(n);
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
    m_displayed.Lines.clear();
    for (int id = first; id <= last; ++id) {
        m_displayed.Lines.push_back(Shown(static_cast<size_t>(id)));
    }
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
            m_displayed.Lines.push_back(Shown(static_cast<size_t>(m_displayed.LastLineId)));
        } else if (growUpwards && m_displayed.FirstLineId > 0) {
            --m_displayed.FirstLineId;
            m_displayed.Lines.insert(m_displayed.Lines.begin(), Shown(static_cast<size_t>(m_displayed.FirstLineId)));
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
