#pragma once
// One driver and car of a round. Shared read-only: many rounds may point at the same driver.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/Record.h"
#include "game/GameEnums.h"
#include "game/content/DisplayText.h"

class DriverScriptable : public engine::Record {
public:
    static void Reflect(auto& t) {
        t.Field("sprite", &DriverScriptable::sprite)
            .Field("driverName", &DriverScriptable::driverName)
            .Field("speed", &DriverScriptable::speed)
            .Field("carName", &DriverScriptable::carName)
            .Field("driverInformations", &DriverScriptable::driverInformations)
            .Field("carModel", &DriverScriptable::carModel)
            .Field("driverTypes", &DriverScriptable::driverTypes)
            .Field("investigationType", &DriverScriptable::investigationType)
            .Field("letGoText", &DriverScriptable::letGoText)
            .Field("finedText", &DriverScriptable::finedText)
            .Field("arrestedText", &DriverScriptable::arrestedText);
    }

    // True when the car shows a fault or the correct verdict is a fine or an arrest: only then may
    // the pull-over and spike tutorials appear for it.
    bool HasIssue() const;
    // The record lines as rich text, "<color=#RRGGBBAA>text</color>\n" per line (the last included).
    std::string GetDriverInformationsString() const;

    const engine::Sprite* sprite = nullptr; // laptop portrait; a picture named "Criminal" counts as none
    std::string driverName;                 // the name on the laptop's record; empty: the record shows none
    int32_t speed = 0;                      // cruising speed in display units; also the speed read-out
    std::string carName = "fill_this_in";   // short car description for summary lines
    std::vector<DisplayText> driverInformations;
    engine::TemplateRef carModel;                                  // the car body spawned for this driver
    std::vector<CarType> driverTypes;                              // visible faults
    InvestigationType investigationType = InvestigationType::NONE; // the correct verdict
    std::string letGoText = "Oh no! You let the crook go!";        // empty: pick from GameplayConfig.letGoTexts
    std::string finedText = "Fined";                               // empty: pick from finedTexts
    std::string arrestedText = "Arrested";                         // empty: pick from arrestedTexts
};
