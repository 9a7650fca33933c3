#pragma once
// A translucent console over the whole screen that shows the newest log lines, drawn under the debug
// menu and ignoring the pointer (the game plays on underneath). It follows the log viewer while enabled.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace ZBDebug::DebugMenu {

class DebugLogger;

class OnScreenDebugConsole : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "OnScreenConsole";

    // Builds the console (hidden) and shows it when `enabled`.
    void Initialize(DebugLogger* logger, bool enabled);
    void SetEnabled(bool value);
    bool enabled() const { return m_enabled; }
    // The newest lines, now.
    void UpdateLog();
    // The console's text area; null before Initialize.
    engine::Text* Text() const;
    engine::GameObject* consoleObject() const { return m_console.Get(); }

    // Follows the viewer once a frame (however many messages arrived).
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetupConsole();
    void OnLoggerUpdated();

    engine::Ref<DebugLogger> m_logger;
    engine::Ref<engine::GameObject> m_console;
    engine::Ref<engine::Text> m_text;
    bool m_enabled = false;
    bool m_subscribed = false;
    bool m_dirty = false;
};

} // namespace ZBDebug::DebugMenu
