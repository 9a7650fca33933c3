#pragma once
// Registers the game's components and records with the content registry (before content loads).

void RegisterGameTypes();
