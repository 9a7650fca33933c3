/*
 * Copies engine log records into m_logs between Activate and OnDestroy; a non-zero m_subscription
 * marks a live subscription.
 */
#include "debugmenu/logger/LogsCollector.h"

namespace ZBDebug::DebugMenu {

void LogsCollector::Awake() {
    if (m_activateOnAwake) {
        Activate();
    }
}

void LogsCollector::Activate() {
    if (m_subscription != 0) {
        return;
    }
    m_subscription = engine::Log::Subscribe([this](const engine::LogRecord& record) {
        if (m_logs.size() >= MAX_LOGS) {
            // At 5000 entries the oldest 500 go together, so the remaining entries are not shifted
            // for each new message.
            m_logs.erase(m_logs.begin(), m_logs.begin() + static_cast<std::ptrdiff_t>(MAX_LOGS / 10));
        }
        m_logs.push_back({record.message, record.stackTrace, record.type});
    });
}

void LogsCollector::OnDestroy() {
    if (m_subscription != 0) {
        engine::Log::Unsubscribe(m_subscription);
        m_subscription = 0;
    }
}

} // namespace ZBDebug::DebugMenu
