/*
 * Turns a log message into tagged lines and hands them to a text area. Compose puts the time tag
 * and the styled type before the first line that is not empty and collects the others as views;
 * Add then feeds that result to one area, so a message composed once can go to several. The texts
 * behind the views have to stay alive until the last Add. Between calls only StyledType keeps
 * anything, its cached strings.
 */
#include "debugmenu/logger/LoggerMessage.h"

#include <array>
#include <cmath>

#include "debugmenu/logger/DebugLoggerText.h"
#include "engine/text/TextFormat.h"

namespace ZBDebug::DebugMenu::LoggerMessage {
namespace {

constexpr const char* WHITE_COLOR = "#fafafa";
constexpr const char* ORANGE_COLOR = "#ffc040";
constexpr const char* RED_COLOR = "#ff3f14";

} // namespace

const char* TypeColor(engine::LogType type) {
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

std::string TypeName(engine::LogType type) {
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
    // Values outside the enumerators fall through the switch to here, so 7 is named "7".
    return std::to_string(static_cast<int>(type));
}

const std::string& StyledType(engine::LogType type) {
    // Made once per type: every message needs one.
    static const std::array<std::string, 5> STYLED = [] {
        std::array<std::string, 5> styled;
        for (int t = 0; t < 5; ++t) {
            const auto known = static_cast<engine::LogType>(t);
            styled[static_cast<size_t>(t)] =
                std::string("<b><color=") + TypeColor(known) + ">" + TypeName(known) + "</color></b>";
        }
        return styled;
    }();
    // A negative value converts to a huge index and so takes the path for unknown types too.
    const auto index = static_cast<size_t>(type);
    if (index < STYLED.size()) {
        return STYLED[index];
    }
    // Types beyond the known ones are rare (a new kind of message): one slot, made again each time.
    thread_local std::string other;
    // The returned reference holds this text only until the next unknown type on the same thread;
    // Compose copies it at once.
    other = std::string("<b><color=") + TypeColor(type) + ">" + TypeName(type) + "</color></b>";
    return other;
}

std::string TimeTag(double seconds) {
    // NaN and infinity have to go before the casts below, since converting NaN to an integer is
    // undefined.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        seconds = 0.0;
    }
    // 3725.8 seconds are 62.09 minutes, which gives 2 within the hour, and 5 whole seconds:
    // "[02:05]".
    const auto minutes = static_cast<int64_t>(std::floor(std::fmod(seconds / 60.0, 60.0)));
    const auto secs = static_cast<int64_t>(std::floor(std::fmod(seconds, 60.0)));
    return "[" + engine::TextFormat::FormatPadded(minutes, 2) + ":" + engine::TextFormat::FormatPadded(secs, 2) + "]";
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // `start` may equal the size, after a final line break or for an empty text; that last piece
    // is empty and is dropped, and the next start ends the loop.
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

MessageLines Compose(std::string_view timeTag, std::string_view message, std::string_view stackTrace,
                     engine::LogType type) {
    MessageLines out;
    // The first line that is not empty goes after the tags; the rest only when there are more lines.
    size_t start = 0;
    std::string_view firstLine;
    while (start <= message.size()) {
        size_t end = message.find('\n', start);
        if (end == std::string_view::npos) {
            end = message.size();
        }
        std::string_view piece = message.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r') {
            piece.remove_suffix(1);
        }
        start = end + 1;
        if (!piece.empty()) {
            firstLine = piece;
            break;
        }
    }
    // Without a line break `start` ends one past the size ("Hi" leaves 3), where substr would
    // throw.
    if (start < message.size()) {
        out.more = SplitLines(message.substr(start));
    }
    const std::string& styled = StyledType(type);
    out.first.reserve(timeTag.size() + styled.size() + 2 + firstLine.size());
    out.first.append(timeTag).append(" ").append(styled).append(" ");
    // Taken before the message's own text is appended: "[02:05] " and the styled "Log" with its
    // blank make 8 + 33 + 1 = 42.
    out.prefix = out.first.size();
    out.first.append(firstLine);
    // For the other types the stack trace is ignored.
    if (type == engine::LogType::Exception) {
        for (std::string_view line : SplitLines(stackTrace)) {
            out.more.push_back(line);
        }
    }
    return out;
}

void Add(DebugLoggerText& area, bool newSecond, const MessageLines& lines) {
    if (newSecond && !area.LoggerLines().empty()) {
        area.AddString(" ");
    }
    // Only this line carries the shared start; the others are added with a prefix of 0.
    area.AddString(lines.first, lines.prefix);
    for (std::string_view line : lines.more) {
        area.AddString(line);
    }
}

} // namespace ZBDebug::DebugMenu::LoggerMessage
