/*
 * Connects an authored engine button to a description: Awake subscribes to the click, Apply stores
 * the description and paints it, and a click runs the stored action. The button, image and text
 * references are each optional, and a missing one just drops its part.
 */
#include "debugmenu/elements/ZorbelDebugButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ZBDebug::DebugMenu {

void ZorbelDebugButton::Awake() {
    if (engine::Button* button = m_button.Get()) {
        button->onClick.Subscribe(this, &ZorbelDebugButton::OnClicked);
    }
}

// Mirrors Awake with the same object and method, so the button does not keep a handler to a
// destroyed component.
void ZorbelDebugButton::OnDestroy() {
    if (engine::Button* button = m_button.Get()) {
        button->onClick.Unsubscribe(this, &ZorbelDebugButton::OnClicked);
    }
}

void ZorbelDebugButton::Apply(const ZorbelDebugMenu::DebugButtonConfig& config) {
    m_desc = config;
    if (engine::Text* t = m_text.Get()) {
        t->SetText(config.m_buttonDesc);
        t->m_alignment = config.m_alignment;
        t->SetColor(config.m_textColor);
    }
    if (engine::Image* image = m_image.Get()) {
        image->SetColor(config.m_buttonColor);
    }
}

// Changes the shown text only; description() still returns the text given to Apply.
void ZorbelDebugButton::SetButtonText(std::string text) {
    if (engine::Text* t = m_text.Get()) {
        t->SetText(std::move(text));
    }
}

std::string ZorbelDebugButton::text() const {
    const engine::Text* t = m_text.Get();
    return t != nullptr ? t->text() : std::string();
}

void ZorbelDebugButton::OnClicked() {
    if (m_desc.m_callBack) {
        // The action may rebuild the page; keep it alive through the call.
        const auto action = m_desc.m_callBack;
        action();
    }
}

} // namespace ZBDebug::DebugMenu
