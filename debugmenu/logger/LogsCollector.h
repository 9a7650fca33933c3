#pragma once
// Keeps every log message from the moment it is activated, so that a log viewer made later can show the
// start of the run too (the viewer takes them over and destroys the collector). Placed early in the boot
// scene; with m_activateOnAwake it starts listening as soon as it wakes.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/log/Log.h"

namespace ZBDebug::DebugMenu {

class LogsCollector : public engine::Component {
public:
    struct Log {
        std::string LogString;
        std::string StackTrace;
        engine::LogType Type = engine::LogType::Log;
    };
    // Messages kept before a viewer takes them; past it the oldest go.
    static constexpr size_t MAX_LOGS = 5000;

    static void Reflect(auto& t) { t.Field("m_activateOnAwake", &LogsCollector::m_activateOnAwake); }

    LogsCollector() = default;
    // A copy collects nothing until it is activated.
    LogsCollector(const LogsCollector& other) : engine::Component(other), m_activateOnAwake(other.m_activateOnAwake) {}

    // Starts listening to the program's log (once).
    void Activate();
    const std::vector<Log>& GetLogs() const { return m_logs; }

    void Awake() override;
    void OnDestroy() override;

    bool m_activateOnAwake = true;

private:
    std::vector<Log> m_logs;
    int m_subscription = 0;
};

} // namespace ZBDebug::DebugMenu
