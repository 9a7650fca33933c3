#pragma once
// A debug page's line of text: its description's text, colour, size and alignment.

#include <string>

#include "debugmenu/ZorbelDebugMenu.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace ZBDebug::DebugMenu {

class ZorbelDebugText : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_text", &ZorbelDebugText::m_text); }

    void Apply(const ZorbelDebugMenu::DebugTextConfig& config);
    void SetText(std::string text);
    std::string text() const;

    // Authored.
    engine::Ref<engine::Text> m_text;
};

// Shows a description on a text the way a line or a text block does.
void ApplyTextConfig(engine::Text& text, const ZorbelDebugMenu::DebugTextConfig& config);

} // namespace ZBDebug::DebugMenu
