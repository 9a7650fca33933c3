/*
 * Maps log systems to the engine log's numbered switches and sends it text prefixed with the
 * system's name.
 */
#include "framework/core/Log/Debugger.h"

#include <string>

namespace ZBCore {

void Debugger::SetLoggingEnabled(bool enabled, LogSystem system) {
    const int index = Index(system);
    // Index gives -1 for MAX_SYSTEMS and anything above it, so such values never reach the
    // engine's switches.
    if (index >= 0) {
        engine::Log::SetSystemEnabled(index, enabled);
    }
}

void Debugger::EnableAllLogging() {
    for (int i = 0; i < static_cast<int>(LogSystem::MAX_SYSTEMS); ++i) {
        engine::Log::SetSystemEnabled(i, true);
    }
}

std::string Debugger::Prefix(LogSystem system) {
    return std::string(LogSystemName(system)) + " :: ";
}

void Debugger::Write(LogSystem system, engine::LogLevel level, std::string_view message) {
    const int index = Index(system);
    // Tested before the prefix is built, so a dropped message costs no string. The ZB_LOG macros
    // have tested already; this covers direct calls.
    if (!engine::Log::Wants(index, level)) {
        return;
    }
    std::string text = Prefix(system);
    text.append(message);
    // Error and above become the Error type, exactly Warning becomes Warning, and the rest become
    // Log. The level itself is passed on unchanged.
    const engine::LogType type = level >= engine::LogLevel::Error     ? engine::LogType::Error
                                 : level == engine::LogLevel::Warning ? engine::LogType::Warning
                                                                      : engine::LogType::Log;
    engine::Log::WriteForSystem(index, level, type, text);
}

} // namespace ZBCore
