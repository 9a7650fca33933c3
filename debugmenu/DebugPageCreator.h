#pragma once
// Fills the debug menu on its own object with the seven pages, in order: "Core", "Vorra", "Debug Menu",
// "Debugger Settings", "Logger", "Graphics", "Device Info". Does nothing on an object without a menu.

#include "engine/core/Component.h"

namespace ZBDebug::DebugMenu {

class DebugPageCreator : public engine::Component {
public:
    static void Reflect(auto&) {}

    void Awake() override;
};

} // namespace ZBDebug::DebugMenu
