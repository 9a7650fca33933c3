/*
 * Answers two questions about a driver record from its fields alone, without changing it.
 */
#include "game/content/DriverScriptable.h"

#include <algorithm>

bool DriverScriptable::HasIssue() const {
    // An empty fault list gives false, leaving the verdict to decide.
    const bool hasFault = std::any_of(driverTypes.begin(), driverTypes.end(), [](CarType type) {
        return type == CarType::BROKEN_EXHAUST || type == CarType::FIRE || type == CarType::HEADLIGHTS ||
               type == CarType::HAZARD_LIGHTS;
    });
    return hasFault || investigationType == InvestigationType::FINE || investigationType == InvestigationType::ARREST;
}

std::string DriverScriptable::GetDriverInformationsString() const {
    std::string text;
    for (const DisplayText& line : driverInformations) {
        // The '#' is added here, so ToHexRGBA must return bare digits.
        text += "<color=#" + line.colour.ToHexRGBA() + ">" + line.text + "</color>\n";
    }
    return text;
}
