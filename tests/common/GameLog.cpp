/*
 * Turns log text into LogLine records and searches them. ParseLog builds the vector that Messages,
 * FrameOf and FramesOf scan front to back, so results keep log order.
 */
#include "tests/common/GameLog.h"

#include <sstream>

namespace testing_common {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::vector<LogLine> ParseLog(const std::string& text) {
    std::vector<LogLine> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        LogLine parsed;
        // Lines that do not open with a number and a word are skipped: "12 INFO Game ready" gives
        // 12, "INFO" and "Game ready", a blank line gives nothing. A line that ends after the
        // level is kept with an empty message.
        if (fields >> parsed.frame >> parsed.level) {
            std::getline(fields >> std::ws, parsed.message);
            lines.push_back(parsed);
        }
    }
    return lines;
}

std::vector<std::string> Messages(const std::vector<LogLine>& log, std::initializer_list<const char*> prefixes) {
    std::vector<std::string> out;
    for (const LogLine& line : log) {
        for (const char* prefix : prefixes) {
            if (StartsWith(line.message, prefix)) {
                out.push_back(line.message);
                // One match is enough, so a message that fits two prefixes is listed once.
                break;
            }
        }
    }
    return out;
}

long FrameOf(const std::vector<LogLine>& log, const std::string& message) {
    for (const LogLine& line : log) {
        if (line.message == message) {
            return line.frame;
        }
    }
    return -1;
}

std::vector<long> FramesOf(const std::vector<LogLine>& log, const std::string& prefix) {
    std::vector<long> frames;
    for (const LogLine& line : log) {
        if (StartsWith(line.message, prefix)) {
            frames.push_back(line.frame);
        }
    }
    return frames;
}

} // namespace testing_common
