/*
 * Builds the text of a summary line by joining the driver's car name with the result's display
 * words in brackets.
 */
#include "game/session/LevelCompleteTextGenerator.h"

std::string LevelCompleteTextGenerator::Generate(const DriverScriptable* driver, RoundResults action) const {
    const std::string name = driver != nullptr ? driver->carName : std::string();
    return name + " (" + ConvertActionToString(action) + ")";
}

std::string LevelCompleteTextGenerator::ConvertActionToString(RoundResults action) const {
    return EnumDisplayText(action);
}
