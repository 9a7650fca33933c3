/*
 * Shows a text description on a larger block and reports the block's rectangle; without a text,
 * changes are ignored and reads come back empty.
 */
#include "debugmenu/elements/ZorbelDebugGameObjectText.h"

#include "debugmenu/elements/ZorbelDebugText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ZBDebug::DebugMenu {

// Uses the same ApplyTextConfig as the single text line, so a change there alters the look of
// both.
void ZorbelDebugGameObjectText::Apply(const ZorbelDebugMenu::DebugTextGameObjectConfig& config) {
    if (engine::Text* t = m_text.Get()) {
        ApplyTextConfig(*t, config);
    }
}

void ZorbelDebugGameObjectText::SetText(std::string text) {
    if (engine::Text* t = m_text.Get()) {
        t->SetText(std::move(text));
    }
}

std::string ZorbelDebugGameObjectText::text() const {
    const engine::Text* t = m_text.Get();
    return t != nullptr ? t->text() : std::string();
}

// The rect belongs to the object holding the text, not to this component's own object. A missing
// text or RectTransform gives a default Rect.
engine::Rect ZorbelDebugGameObjectText::rect() const {
    const engine::Text* t = m_text.Get();
    const auto* rt = t != nullptr ? t->GetComponent<engine::RectTransform>() : nullptr;
    return rt != nullptr ? rt->rect() : engine::Rect{};
}

} // namespace ZBDebug::DebugMenu
