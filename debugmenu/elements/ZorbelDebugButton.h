#pragma once
// A debug page's button: its description's text, alignment and colours, and its action on a click.

#include <string>

#include "debugmenu/ZorbelDebugMenu.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace ZBDebug::DebugMenu {

class ZorbelDebugButton : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_button", &ZorbelDebugButton::m_button)
            .Field("m_image", &ZorbelDebugButton::m_image)
            .Field("m_text", &ZorbelDebugButton::m_text);
    }

    // Shows the description and makes a click call its action.
    void Apply(const ZorbelDebugMenu::DebugButtonConfig& config);
    void SetButtonText(std::string text);
    std::string text() const;
    const ZorbelDebugMenu::DebugButtonConfig& description() const { return m_desc; }

    void Awake() override;
    void OnDestroy() override;

    // Authored.
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::Text> m_text;

private:
    void OnClicked();

    ZorbelDebugMenu::DebugButtonConfig m_desc;
};

} // namespace ZBDebug::DebugMenu
