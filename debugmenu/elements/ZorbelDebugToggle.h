#pragma once
// A debug page's on/off switch: its description in the text colour on an image painted with the on- or
// off-colour. A click flips it and saves; SetToggle stores, repaints and calls the action with
// (description, isOn, saveToDisk).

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

class ZorbelDebugToggle : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_button", &ZorbelDebugToggle::m_button)
            .Field("m_image", &ZorbelDebugToggle::m_image)
            .Field("m_text", &ZorbelDebugToggle::m_text);
    }

    // Shows the description in its state (the action is not called).
    void Apply(const ZorbelDebugMenu::DebugToggleConfig& config);
    void SetToggle(bool isOn, bool saveToDisk);
    void SetToggleText(std::string text);
    bool isOn() const { return m_isOn; }
    std::string text() const;
    const ZorbelDebugMenu::DebugToggleConfig& description() const { return m_desc; }

    void Awake() override;
    void OnDestroy() override;

    // Authored.
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::Text> m_text;

private:
    void OnClicked();
    void Paint();

    ZorbelDebugMenu::DebugToggleConfig m_desc;
    bool m_isOn = false;
};

} // namespace ZBDebug::DebugMenu
