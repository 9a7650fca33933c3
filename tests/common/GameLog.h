#pragma once
// The game's log file as the end-to-end tests read it back: one line per message, "frame LEVEL message".

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_common {

struct LogLine {
    long frame = 0;
    std::string level;
    std::string message;
};

// Every line of the log file's text, in order.
std::vector<LogLine> ParseLog(const std::string& text);
// The messages that start with one of `prefixes`, in log order.
std::vector<std::string> Messages(const std::vector<LogLine>& log, std::initializer_list<const char*> prefixes);
// The frame of the first line whose message is `message` exactly; -1 when none.
long FrameOf(const std::vector<LogLine>& log, const std::string& message);
// The frames of every line whose message starts with `prefix`, in order.
std::vector<long> FramesOf(const std::vector<LogLine>& log, const std::string& prefix);

} // namespace testing_common
