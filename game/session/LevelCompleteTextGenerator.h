#pragma once
// Names a driver's outcome for the level summary: "Blue sedan (crashed into)". Stateless.

#include <string>

#include "game/GameEnums.h"
#include "game/content/DriverScriptable.h"

class LevelCompleteTextGenerator {
public:
    // "<carName> (<result words>)"; a missing driver gives an empty car name.
    std::string Generate(const DriverScriptable* driver, RoundResults action) const;
    // The value's name in lower case with "_" as spaces (CRASHED_INTO reads "crashed into").
    std::string ConvertActionToString(RoundResults action) const;
};
