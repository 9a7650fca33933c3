#pragma once
// Registers the game's screen, HUD and transition components, and hands the game its pages
// (GameScreenManager::Install).

void RegisterUITypes();
