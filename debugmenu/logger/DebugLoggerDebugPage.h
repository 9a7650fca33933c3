#pragma once
// The "Logger" page: the log viewer's text area in a dark panel with scroll buttons (faster the longer
// they are held) and a scroll bar, and the options "Go To Top", "Go To Bottom", "Save Logs" (the whole
// log, without mark-up, to "DebugLogs.txt" in the data folder) and "Enable Console" / "Disable Console"
// (the translucent on-screen console). The page's grid and scroll view give way to this layout; the
// viewer and the console live on the debug menu's object.

#include <filesystem>
#include <string>

#include "debugmenu/ZorbelDebugPage.h"
#include "engine/core/Ref.h"

namespace engine {
class Scrollbar;
class Text;
} // namespace engine

namespace ZBDebug::DebugMenu {

class DebugLogger;
class OnScreenDebugConsole;

class DebugLoggerDebugPage : public ZorbelDebugPage {
public:
    static constexpr const char* LOGS_FILE_NAME = "DebugLogs.txt";
    static constexpr const char* ENABLE_CONSOLE = "Enable Console";
    static constexpr const char* DISABLE_CONSOLE = "Disable Console";

    void Config(const std::string& title) override;
    void AddTextStringsToList() override {}

    void Scroll(int step);
    void GoToTop();
    void GoToBottom();
    // Writes the log and says where; false when the file cannot be written (the error is logged).
    bool SaveLogs();
    void ToggleOnScreenConsole();
    // The newest lines when the page shows the bottom; then the scroll bar.
    void UpdateLog();
    void UpdateScrollbar();

    // "<data folder>/DebugLogs.txt".
    static std::filesystem::path LogsFile();

    engine::Text* loggerText() const;
    engine::Scrollbar* scrollbar() const;
    DebugLogger* logger() const;
    OnScreenDebugConsole* console() const;
    engine::Text* consoleCaption() const;

    void OnEnable() override;
    void OnDisable() override;
    // Follows the viewer once a frame, however many messages came.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildLayout();
    void SetUpLogger();
    void OnLoggerUpdated();
    void Listen(bool on);

    engine::Ref<engine::Text> m_loggerText;
    engine::Ref<engine::Scrollbar> m_scrollbar;
    engine::Ref<engine::Text> m_consoleCaption;
    engine::Ref<DebugLogger> m_logger;
    engine::Ref<OnScreenDebugConsole> m_console;
    bool m_consoleEnabled = false;
    bool m_listening = false;
    bool m_dirty = false;
};

} // namespace ZBDebug::DebugMenu
