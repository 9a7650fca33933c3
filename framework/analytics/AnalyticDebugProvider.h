#pragma once
// The on-screen debug provider ("Debug"): while its display is switched on, each event it receives
// is listed with the game time in the text "AnalyticsDebug" under the object "DebugPopupCanvas",
// showing the lines of the last VISIBLE_TIME seconds. While the display is off it does nothing.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/analytics/Provider.h"

namespace engine {
class Text;
}

namespace ZBAnalytics::Analytics {

class AnalyticDebugProvider : public Provider {
public:
    static constexpr float VISIBLE_TIME = 10.0f; // seconds of game time
    static constexpr const char* OBJECT_NAME = "AnalyticsDebug";
    static constexpr const char* CANVAS_NAME = "DebugPopupCanvas";
    static constexpr const char* NAME = "Debug";
    static constexpr const char* FONT_NAME = "Arial.ttf"; // the build's one sans-serif face stands in for it

    struct AnalyticEvent {
        std::string eventName;
        float timeStamp = 0.0f;
    };

    static inline bool s_activeScreenDebug = false;
    static void EnableOnScreenDebug(bool enabled) { s_activeScreenDebug = enabled; }

    AnalyticDebugProvider();

    void StartSession() override;
    void FlushSession() override;
    void LogAdEventInternal(const std::string& eventName) override;
    // The name, then ":- key = value" for each parameter.
    void LogEventInternal(const std::string& eventName, const ParamMap* parameters) override;

    const std::vector<AnalyticEvent>& FiredEvents() const { return m_firedEvents; }

private:
    void Print(const std::string& line);
    engine::Text* FindOrCreateText();

    std::vector<AnalyticEvent> m_firedEvents;
    engine::Ref<engine::Text> m_text;
};

} // namespace ZBAnalytics::Analytics
