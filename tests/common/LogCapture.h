#pragma once
// Records every log message while alive, and keeps stderr quiet unless asked.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace testing_common {

class LogCapture {
public:
    explicit LogCapture(bool quiet = true) : m_previous(engine::Log::ConsoleLevel()) {
        if (quiet) {
            engine::Log::SetConsoleLevel(engine::LogLevel::None);
        }
        m_id = engine::Log::Subscribe([this](const engine::LogRecord& r) { m_records.push_back(r); });
    }
    ~LogCapture() {
        engine::Log::Unsubscribe(m_id);
        engine::Log::SetConsoleLevel(m_previous);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<engine::LogRecord>& records() const { return m_records; }
    // True when a message equal to `text` was logged.
    bool Has(std::string_view text) const {
        for (const auto& r : m_records) {
            if (r.message == text) {
                return true;
            }
        }
        return false;
    }
    // True when a message containing `part` was logged at or above `level`.
    bool HasContaining(std::string_view part, engine::LogLevel level = engine::LogLevel::Debug) const {
        for (const auto& r : m_records) {
            if (r.level >= level && r.message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& r : m_records) {
            n += r.level == level ? 1 : 0;
        }
        return n;
    }
    void Clear() { m_records.clear(); }

private:
    engine::LogLevel m_previous;
    int m_id = 0;
    std::vector<engine::LogRecord> m_records;
};

}  // namespace testing_common
