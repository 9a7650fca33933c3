/*
 * Connects an authored input field to a description: Apply fills the field, and the end of an edit
 * passes the entered text to the stored action. Text set from code goes in without notification,
 * so only the field's own end-edit event reaches that action.
 */
#include "debugmenu/elements/ZorbelDebugInputField.h"

#include "engine/ui/InputField.h"

namespace ZBDebug::DebugMenu {

engine::InputField* ZorbelDebugInputField::inputField() const {
    return m_inputField.Get();
}

void ZorbelDebugInputField::Awake() {
    if (engine::InputField* field = m_inputField.Get()) {
        field->onEndEdit.Subscribe(this, &ZorbelDebugInputField::OnEndEdit);
    }
}

void ZorbelDebugInputField::OnDestroy() {
    if (engine::InputField* field = m_inputField.Get()) {
        field->onEndEdit.Unsubscribe(this, &ZorbelDebugInputField::OnEndEdit);
    }
}

void ZorbelDebugInputField::Apply(const ZorbelDebugMenu::DebugInputFieldConfig& config) {
    m_desc = config;
    if (engine::InputField* field = m_inputField.Get()) {
        field->SetContentType(config.m_contentType);
        field->SetTextWithoutNotify(config.m_defaultText);
    }
}

// The stored description is not touched, so its default text may differ from what the field shows.
void ZorbelDebugInputField::SetText(std::string text) {
    if (engine::InputField* field = m_inputField.Get()) {
        field->SetTextWithoutNotify(std::move(text));
    }
}

std::string ZorbelDebugInputField::text() const {
    const engine::InputField* field = m_inputField.Get();
    return field != nullptr ? field->text() : std::string();
}

void ZorbelDebugInputField::OnEndEdit(const std::string& text) {
    if (m_desc.m_onEndEdit) {
        // The copy keeps the callable alive even if the action applies a new description to this
        // field and so replaces the stored one.
        const auto action = m_desc.m_onEndEdit;
        action(text);
    }
}

} // namespace ZBDebug::DebugMenu
