#pragma once
// Registers the game's screen, HUD and transition components.

void RegisterUITypes();
