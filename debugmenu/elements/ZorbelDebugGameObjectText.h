#pragma once
// A debug page's text block: like a text line, on a larger element whose rectangle can be read (the
// logger measures its area through it).

#include <string>

#include "debugmenu/ZorbelDebugMenu.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {
class Text;
}

namespace ZBDebug::DebugMenu {

class ZorbelDebugGameObjectText : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_text", &ZorbelDebugGameObjectText::m_text); }

    void Apply(const ZorbelDebugMenu::DebugTextGameObjectConfig& config);
    void SetText(std::string text);
    std::string text() const;
    // The text's rect in its own units (empty without a text).
    engine::Rect rect() const;

    // Authored.
    engine::Ref<engine::Text> m_text;
};

} // namespace ZBDebug::DebugMenu
