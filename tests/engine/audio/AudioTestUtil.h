#pragma once
// Helpers shared by the audio tests: a log capture and clips made in memory.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace audiotest {

// Collects error messages while alive.
class ErrorCapture {
public:
    ErrorCapture() {
        m_id = engine::Log::Subscribe([this](const engine::LogRecord& r) {
            if (r.level >= engine::LogLevel::Warning) {
                m_messages.push_back(r.message);
            }
        });
    }
    ~ErrorCapture() { engine::Log::Unsubscribe(m_id); }
    const std::vector<std::string>& Messages() const { return m_messages; }
    bool Contains(const std::string& text) const {
        for (const std::string& m : m_messages) {
            if (m.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    int m_id = 0;
    std::vector<std::string> m_messages;
};

// A silent mono clip of `seconds` at 1000 Hz (few samples, exact lengths).
inline std::shared_ptr<engine::AudioClip> Silence(const std::string& name, double seconds) {
    return engine::AudioClip::FromInt16(name, 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

inline std::string ContentPath(const std::string& relative) {
    return std::string(PATROLDAY_TEST_CONTENT_DIR) + "/" + relative;
}

} // namespace audiotest
