#pragma once
// The core log: the framework's messages go through the engine's log, each marked with its system and
// prefixed with the system's name ("AUDIO :: SFX toggled 0"), and one switch per system turns a system's
// messages off (the debug menu's "Debugger Settings" page drives the switches). Errors always pass.
//
// Write messages with the ZB_LOG macros: they test the switch before the arguments are formatted, so a
// switched-off system costs one bit test and no formatting:
//
//     ZB_LOG(ZBCore::LogSystem::AUDIO, "PlaySFX({}) channel {}", clip, channel);
//     ZB_LOG_DEBUG(ZBCore::LogSystem::HAPTICS, "Trigger({})", name);

#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/core/Log/LogSystem.h"

namespace ZBCore {

class Debugger {
public:
    // Switches one system's messages on or off (the count MAX_SYSTEMS and numbers outside the list do
    // nothing). Every system starts on.
    static void SetLoggingEnabled(bool enabled, LogSystem system);
    static bool IsLoggingEnabled(LogSystem system) { return engine::Log::IsSystemEnabled(Index(system)); }
    // Every system back on.
    static void EnableAllLogging();
    // Whether a message of this system and level would be kept (errors always are).
    static bool Wants(LogSystem system, engine::LogLevel level) { return engine::Log::Wants(Index(system), level); }

    // "<NAME> :: <message>" at `level`, marked with the system; dropped when the system is off.
    static void Write(LogSystem system, engine::LogLevel level, std::string_view message);
    static void Log(LogSystem system, std::string_view message) { Write(system, engine::LogLevel::Info, message); }
    static void LogWarning(LogSystem system, std::string_view message) {
        Write(system, engine::LogLevel::Warning, message);
    }
    static void LogError(LogSystem system, std::string_view message) {
        Write(system, engine::LogLevel::Error, message);
    }
    // `makeMessage()` (returning text) runs only when the message is kept.
    template <class F>
    requires std::is_invocable_v<F>
    static void Write(LogSystem system, engine::LogLevel level, F&& makeMessage) {
        if (Wants(system, level)) {
            Write(system, level, std::string_view(std::forward<F>(makeMessage)()));
        }
    }

    // The text a system's message carries in front of it: "AUDIO :: ".
    static std::string Prefix(LogSystem system);

private:
    static int Index(LogSystem system) { return system >= LogSystem::MAX_SYSTEMS ? -1 : static_cast<int>(system); }
};

} // namespace ZBCore

// Formats and writes only when the system's messages are kept at that level.
#define ZB_LOG_AT(level, system, ...)                                                                                  \
    do {                                                                                                               \
        if (::ZBCore::Debugger::Wants((system), (level))) [[unlikely]] {                                               \
            ::ZBCore::Debugger::Write((system), (level), ::fmt::format(__VA_ARGS__));                                  \
        }                                                                                                              \
    } while (false)
#define ZB_LOG_DEBUG(system, ...) ZB_LOG_AT(::engine::LogLevel::Debug, system, __VA_ARGS__)
#define ZB_LOG(system, ...) ZB_LOG_AT(::engine::LogLevel::Info, system, __VA_ARGS__)
#define ZB_LOG_WARNING(system, ...) ZB_LOG_AT(::engine::LogLevel::Warning, system, __VA_ARGS__)
#define ZB_LOG_ERROR(system, ...) ZB_LOG_AT(::engine::LogLevel::Error, system, __VA_ARGS__)
