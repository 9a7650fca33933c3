#pragma once
// An example page: one line of text and no buttons.

#include "debugmenu/ZorbelDebugPage.h"

namespace ZBDebug::DebugMenu {

class VorraDebugPage : public ZorbelDebugPage {
public:
    void AddTextStringsToList() override;
};

} // namespace ZBDebug::DebugMenu
