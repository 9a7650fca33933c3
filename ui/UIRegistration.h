#pragma once
// Registers the game's screen, HUD and transition components, and hands the game its pages
// (GameScreenManager::Install).

void RegisterUITypes();

// Its parts, one registration unit each, so that no unit is long to compile.
void RegisterScreenTypes(); // ui/ScreenRegistration.cpp
void RegisterHudTypes();    // ui/HudRegistration.cpp: HUD, investigation and reactions
