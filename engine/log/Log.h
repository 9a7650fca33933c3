#pragma once
// The program's log: levels, a level filter for stderr and the log file, a subscription that sees
// every message (the debug console and the tests listen here), and one on/off switch per system for
// the layers above, which number their systems and name them in their messages.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Kinds of message as the log stream reports them to subscribers.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// Filter levels, lowest first. Debug is below ordinary messages (haptic pulses, frame counters).
enum class LogLevel : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

struct LogRecord {
    LogLevel level = LogLevel::Info;
    LogType type = LogType::Log;
    int64_t frame = 0;       // frame number when the message was written
    std::string message;     // the text exactly as logged
    std::string stackTrace;  // empty unless the caller supplied one
    int32_t system = -1;     // the writer's system number (WriteForSystem), -1 for plain messages
};

class Log {
public:
    using Listener = std::function<void(const LogRecord&)>;

    static void Debug(std::string_view message);
    static void Message(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogLevel level, LogType type, std::string_view message, std::string_view stackTrace = {});

    // Per-system switches, systems 0..MAX_SYSTEMS-1 (all on at start). A disabled system's debug, info
    // and warning messages are dropped; its errors and exceptions still pass, so switching a system off
    // silences its chatter and never its failures. Callers test Wants() before they format a message.
    static constexpr int MAX_SYSTEMS = 64;
    static void SetSystemEnabled(int system, bool enabled);
    static bool IsSystemEnabled(int system) {
        return system < 0 || system >= MAX_SYSTEMS || (s_disabledSystems & (uint64_t{1} << system)) == 0;
    }
    static bool Wants(int system, LogLevel level) { return level >= LogLevel::Error || IsSystemEnabled(system); }
    // Write() with the record marked as the system's; does nothing when !Wants(system, level).
    static void WriteForSystem(int system, LogLevel level, LogType type, std::string_view message,
                               std::string_view stackTrace = {});

    // Listeners see every message at or above the listener level (default: everything), in order.
    // Returns an id for Unsubscribe; ids are never reused.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // stderr shows messages at or above this level (default Info).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    // The log file gets one line per message: "<frame> <LEVEL> <message>". Returns false when the file
    // cannot be opened. Messages below the file level (default: the console level) are left out.
    static bool OpenFile(const std::string& path);
    static void SetFileLevel(LogLevel level);
    static void CloseFile();

    // The frame number stamped on each record; the world advances it.
    static void SetFrame(int64_t frame);
    static int64_t Frame();

    // Parses "debug", "info", "warning", "error", "none" (case-insensitive). Returns false on anything else.
    static bool ParseLevel(std::string_view text, LogLevel& out);
    static const char* LevelName(LogLevel level);

private:
    static void Deliver(LogLevel level, LogType type, std::string_view message, std::string_view stackTrace,
                        int32_t system);
    static inline uint64_t s_disabledSystems = 0; // bit n set: system n is switched off
};

}  // namespace engine
