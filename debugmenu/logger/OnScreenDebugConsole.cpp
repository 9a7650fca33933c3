/*
 * Mirrors the log viewer's newest lines into a text area that this component builds under its own
 * object. Initialize builds it once and hands over to SetEnabled, which shows or hides it and
 * subscribes to or leaves the logger's update event. The event merely sets m_dirty; LateUpdate
 * then redraws at most once a frame.
 */
#include "debugmenu/logger/OnScreenDebugConsole.h"

#include <cmath>

#include "debugmenu/logger/DebugLogger.h"
#include "debugmenu/logger/LoggerWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ZBDebug::DebugMenu {

engine::Text* OnScreenDebugConsole::Text() const {
    return m_text.Get();
}

void OnScreenDebugConsole::Initialize(DebugLogger* logger, bool enabled) {
    m_logger = logger;
    if (!m_console) {
        SetupConsole();
    }
    m_enabled = !enabled; // so that SetEnabled applies the state
    SetEnabled(enabled);
}

void OnScreenDebugConsole::SetupConsole() {
    using namespace LoggerWidgets;
    engine::GameObject* console = MakeRect(OBJECT_NAME, &gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // As first sibling it is drawn before the other children, and so beneath them.
    console->transform().SetAsFirstSibling();
    AddImage(console, engine::Color(0.15f, 0.15f, 0.15f, 0.8f), false);
    auto* group = console->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.75f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    const engine::Canvas* canvas = engine::Canvas::RootOf(gameObject());
    const float screenHeight = canvas != nullptr ? canvas->size().y : 960.0f;
    // The bottom margin is a tenth of the canvas height: 96 units for the fallback height of 960.
    engine::GameObject* textObject = MakeInset("LoggerText", console, 15, 15, 15, std::floor(screenHeight * 0.1f));
    m_text = AddText(textObject, "", 32, LIGHT_GREY, engine::TextAnchor::LowerLeft);
    m_text.Get()->m_horizontalOverflow = engine::Text::HorizontalOverflow::Overflow; // wrapped by the viewer
    // Stays hidden until SetEnabled switches it on.
    console->SetActive(false);
    m_console = console;
}

void OnScreenDebugConsole::SetEnabled(bool value) {
    // A repeated value is skipped once the console exists; before that the call goes through, so
    // the state is still recorded.
    if (value == m_enabled && m_console) {
        return;
    }
    m_enabled = value;
    if (engine::GameObject* console = m_console.Get()) {
        console->SetActive(value);
    }
    DebugLogger* logger = m_logger.Get();
    if (value) {
        // m_subscribed pairs each Subscribe with one Unsubscribe, so the handler is not registered
        // twice.
        if (logger != nullptr && !m_subscribed) {
            logger->OnLoggerUpdatedEvent.Subscribe(this, &OnScreenDebugConsole::OnLoggerUpdated);
            m_subscribed = true;
        }
        // Draws at once, since messages logged while disabled raised no flag here.
        UpdateLog();
    } else if (m_subscribed) {
        if (logger != nullptr) {
            logger->OnLoggerUpdatedEvent.Unsubscribe(this, &OnScreenDebugConsole::OnLoggerUpdated);
        }
        m_subscribed = false;
    }
}

void OnScreenDebugConsole::UpdateLog() {
    DebugLogger* logger = m_logger.Get();
    if (logger != nullptr && m_text) {
        logger->DisplayLastLogs(m_text.Get());
    }
    m_dirty = false;
}

void OnScreenDebugConsole::OnLoggerUpdated() {
    m_dirty = true;
}

void OnScreenDebugConsole::LateUpdate() {
    if (m_dirty && m_enabled) {
        UpdateLog();
    }
}

void OnScreenDebugConsole::OnDestroy() {
    // The event holds a pointer to this component, so the subscription must end before it goes.
    if (m_subscribed) {
        if (DebugLogger* logger = m_logger.Get()) {
            logger->OnLoggerUpdatedEvent.Unsubscribe(this, &OnScreenDebugConsole::OnLoggerUpdated);
        }
        m_subscribed = false;
    }
}

} // namespace ZBDebug::DebugMenu
