/*
 * Queues a single centred black line of size 14 in m_debugText; it adds no other text and draws
 * nothing itself.
 */
#include "debugmenu/pages/VorraDebugPage.h"

namespace ZBDebug::DebugMenu {

void VorraDebugPage::AddTextStringsToList() {
    ZorbelDebugMenu::DebugTextConfig line;
    line.m_textString = "Vorra debug: Example text";
    line.m_color = engine::Color::Black();
    line.m_fontSize = 14;
    line.m_alignment = engine::TextAnchor::MiddleCenter;
    m_debugText.push_back(line);
}

} // namespace ZBDebug::DebugMenu
