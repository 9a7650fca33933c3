/*
 * Sends every message through Deliver, which offers it to stderr, then the log file, then the
 * subscribers; the level filters apply to the first two only. Plain calls arrive by way of Write
 * with system -1, while WriteForSystem first asks Wants. Levels, open file, frame number and
 * listener list share one process-wide LogState, and the per-system switches sit in the class as a
 * bit mask. The check macros' ReportFailure also ends here, as an ordinary error message.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/log/Check.h"

namespace engine {
namespace {

struct LogState {
    struct Entry {
        int id;
        Log::Listener listener;
    };
    // Replaced whole on every change, so a delivery walks the list as it was when it began without
    // copying it (a message costs no allocation for the listeners).
    std::shared_ptr<const std::vector<Entry>> listeners = std::make_shared<const std::vector<Entry>>();
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    LogLevel fileLevel = LogLevel::Info;
    // While this is false the file follows consoleLevel, including later changes to it.
    bool fileLevelSet = false;
    std::FILE* file = nullptr;
    int64_t frame = 0;
    int depth = 0;  // a listener that logs must not recurse forever
};

// The static is built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState s_state;
    return s_state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARN";
    case LogLevel::Error: return "ERROR";
    case LogLevel::None: return "NONE";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "INFO";
}

void Log::Write(LogLevel level, LogType type, std::string_view message, std::string_view stackTrace) {
    Deliver(level, type, message, stackTrace, -1);
}

void Log::SetSystemEnabled(int system, bool enabled) {
    // Shifting by a negative count or by 64 and more is undefined. IsSystemEnabled reports such
    // numbers as enabled, which fits ignoring them here.
    if (system < 0 || system >= MAX_SYSTEMS) {
        return;
    }
    // System 3 gives the mask 8: disabling sets that bit, enabling clears it. The 1 must be 64
    // bits wide to reach system 63.
    const uint64_t bit = uint64_t{1} << system;
    s_disabledSystems = enabled ? (s_disabledSystems & ~bit) : (s_disabledSystems | bit);
}

void Log::WriteForSystem(int system, LogLevel level, LogType type, std::string_view message,
                         std::string_view stackTrace) {
    if (Wants(system, level)) {
        Deliver(level, type, message, stackTrace, system);
    }
}

void Log::Deliver(LogLevel level, LogType type, std::string_view message, std::string_view stackTrace, int32_t system) {
    LogState& s = State();
    // None is the highest level, so the comparison alone would let a message written at None
    // through; the second test keeps the output silent.
    if (level >= s.consoleLevel && s.consoleLevel != LogLevel::None) {
        // The length is passed along because a string_view need not end in a zero byte.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    const LogLevel fileLevel = s.fileLevelSet ? s.fileLevel : s.consoleLevel;
    if (s.file != nullptr && level >= fileLevel && fileLevel != LogLevel::None) {
        std::string line = fmt::format("{} {} {}\n", s.frame, LevelName(level), message);
        std::fwrite(line.data(), 1, line.size(), s.file);
        // Flushing each line keeps it in the file even if the process aborts right after, as
        // ENGINE_ASSERT does in debug builds.
        std::fflush(s.file);
    }
    // If a listener logs on every record, deliveries nest at depths 0 to 4; the sixth message
    // still reaches stderr and the file but no listener.
    if (s.depth > 4 || s.listeners->empty()) {
        return;
    }
    const LogRecord record{level, type, s.frame, std::string(message), std::string(stackTrace), system};
    // Held so that a listener may subscribe or unsubscribe while we deliver.
    const std::shared_ptr<const std::vector<LogState::Entry>> snapshot = s.listeners;
    ++s.depth;
    for (const auto& entry : *snapshot) {
        entry.listener(record);
    }
    --s.depth;
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, LogType::Log, message); }
void Log::Message(std::string_view message) { Write(LogLevel::Info, LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, LogType::Error, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogLevel::Error, LogType::Exception, message, stackTrace);
}

int Log::Subscribe(Listener listener) {
    LogState& s = State();
    const int id = s.nextId++;
    // Copies the list, changes the copy and swaps it in. A listener added during a delivery
    // therefore first hears the next message.
    auto list = std::make_shared<std::vector<LogState::Entry>>(*s.listeners);
    list->push_back({id, std::move(listener)});
    s.listeners = std::move(list);
    return id;
}

// A listener removed during a delivery can still receive the current record, because the snapshot
// holds it. An unknown id leaves the entries as they were.
void Log::Unsubscribe(int id) {
    LogState& s = State();
    auto list = std::make_shared<std::vector<LogState::Entry>>(*s.listeners);
    list->erase(std::remove_if(list->begin(), list->end(), [id](const LogState::Entry& e) { return e.id == id; }),
                list->end());
    s.listeners = std::move(list);
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
LogLevel Log::ConsoleLevel() { return State().consoleLevel; }

bool Log::OpenFile(const std::string& path) {
    // The previous file is closed even when the new one then fails to open; in that case the
    // pointer stays null and Deliver skips the file.
    CloseFile();
    State().file = std::fopen(path.c_str(), "w");
    return State().file != nullptr;
}

void Log::SetFileLevel(LogLevel level) {
    State().fileLevel = level;
    State().fileLevelSet = true;
}

void Log::CloseFile() {
    if (State().file != nullptr) {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

void Log::SetFrame(int64_t frame) { State().frame = frame; }
int64_t Log::Frame() { return State().frame; }

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "debug") { out = LogLevel::Debug; return true; }
    if (lower == "info") { out = LogLevel::Info; return true; }
    // Accepting "warn" as well lets every name from LevelName parse back to its level.
    if (lower == "warning" || lower == "warn") { out = LogLevel::Warning; return true; }
    if (lower == "error") { out = LogLevel::Error; return true; }
    if (lower == "none") { out = LogLevel::None; return true; }
    return false;
}

namespace detail {
void ReportFailure(const char* kind, const char* condition, const char* function, const char* file, int line) {
    Log::Error(fmt::format("{} \"{}\" in {} at {}:{}", kind, condition, function, file, line));
}
}  // namespace detail

}  // namespace engine
