#pragma once
// A debug page's input field: its description's default text and content type; the entered text goes to
// the description's action when editing ends.

#include <string>

#include "debugmenu/ZorbelDebugMenu.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
}

namespace ZBDebug::DebugMenu {

class ZorbelDebugInputField : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_inputField", &ZorbelDebugInputField::m_inputField); }

    void Apply(const ZorbelDebugMenu::DebugInputFieldConfig& config);
    // Replaces the shown text without calling the action.
    void SetText(std::string text);
    std::string text() const;
    engine::InputField* inputField() const;
    const ZorbelDebugMenu::DebugInputFieldConfig& description() const { return m_desc; }

    void Awake() override;
    void OnDestroy() override;

    // Authored.
    engine::Ref<engine::InputField> m_inputField;

private:
    void OnEndEdit(const std::string& text);

    ZorbelDebugMenu::DebugInputFieldConfig m_desc;
};

} // namespace ZBDebug::DebugMenu
