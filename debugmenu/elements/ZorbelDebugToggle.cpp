/*
 * Keeps an on/off state beside its description and shows it as the image's colour. Clicks and
 * calls from code meet in SetToggle, which stores the state, repaints and then reports it, while
 * Apply sets the state silently.
 */
#include "debugmenu/elements/ZorbelDebugToggle.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ZBDebug::DebugMenu {

void ZorbelDebugToggle::Awake() {
    if (engine::Button* button = m_button.Get()) {
        button->onClick.Subscribe(this, &ZorbelDebugToggle::OnClicked);
    }
}

void ZorbelDebugToggle::OnDestroy() {
    if (engine::Button* button = m_button.Get()) {
        button->onClick.Unsubscribe(this, &ZorbelDebugToggle::OnClicked);
    }
}

void ZorbelDebugToggle::Apply(const ZorbelDebugMenu::DebugToggleConfig& config) {
    m_desc = config;
    m_isOn = config.m_isOn;
    if (engine::Text* t = m_text.Get()) {
        t->SetText(config.m_toggleDesc);
        t->SetColor(config.m_textColor);
    }
    // Paint reads both the description and the state, so it must come after the two assignments
    // above.
    Paint();
}

void ZorbelDebugToggle::Paint() {
    if (engine::Image* image = m_image.Get()) {
        image->SetColor(m_isOn ? m_desc.m_onColor : m_desc.m_offColor);
    }
}

// State and colour are already new when the action runs, so an action that reads isOn() sees the
// new value. There is no check for an unchanged state: setting an on toggle to on calls the action
// again.
void ZorbelDebugToggle::SetToggle(bool isOn, bool saveToDisk) {
    m_isOn = isOn;
    Paint();
    if (m_desc.m_callBack) {
        const auto action = m_desc.m_callBack;
        action(m_desc.m_toggleDesc, isOn, saveToDisk);
    }
}

void ZorbelDebugToggle::OnClicked() {
    SetToggle(!m_isOn, true);
}

void ZorbelDebugToggle::SetToggleText(std::string text) {
    if (engine::Text* t = m_text.Get()) {
        t->SetText(std::move(text));
    }
}

std::string ZorbelDebugToggle::text() const {
    const engine::Text* t = m_text.Get();
    return t != nullptr ? t->text() : std::string();
}

} // namespace ZBDebug::DebugMenu
