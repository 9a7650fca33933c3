#pragma once
// What the machine is, read from it: device, processor, graphics and memory, screen.

#include <string>
#include <utility>
#include <vector>

#include "debugmenu/ZorbelDebugPage.h"

namespace ZBDebug::DebugMenu {

class DeviceInfoDebugPage : public ZorbelDebugPage {
public:
    void AddTextStringsToList() override;

    // The sections in order: a title and its (name, value) lines.
    struct Section {
        std::string title;
        std::vector<std::pair<std::string, std::string>> lines;
    };
    static std::vector<Section> Sections();
};

} // namespace ZBDebug::DebugMenu
