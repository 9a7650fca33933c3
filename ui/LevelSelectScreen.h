#pragma once
// A page for choosing a day; it has no behaviour of its own and nothing in the game shows it today.

#include "framework/core/UserInterface/Screen.h"

class LevelSelectScreen : public ZBUserInterface::Screen {
public:
    static void Reflect(auto& t) { t.template Base<ZBUserInterface::Screen>(); }
};
