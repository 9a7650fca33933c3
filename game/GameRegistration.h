#pragma once
// Registers the game's components and records with the content registry (before content loads).

void RegisterGameTypes();

// Its parts, one registration unit each, so that no unit is long to compile.
void RegisterGameRecordTypes();    // game/content/ContentRegistration.cpp
void RegisterCarTypes();           // game/actors/CarRegistration.cpp
void RegisterPlayerAndRoadTypes(); // game/actors/PlayerRegistration.cpp
void RegisterSessionTypes();       // game/session/SessionRegistration.cpp (with the camera rig)
