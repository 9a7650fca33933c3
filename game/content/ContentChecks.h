#pragma once
// The game's checks of its authored records, run by the content loader as each record loads: what the
// game needs (a car body per driver, drivers per round, rounds per level, the verdict tables) and the
// ranges where it would misbehave (speeds, spawn times, rewards, progress). A failing record is refused
// at start with "<file>: fields.<path>: <what>", after the chain of files that led to it.

// Installs the checks on the registered record types; call after the records are registered (the game
// does at start; registering a type again drops its checks, so unit tests of partial records are free).
void RegisterContentChecks();
