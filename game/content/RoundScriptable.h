#pragma once
// One round of a level: its speed limit, spawn pace, the drivers in spawn order and its tutorials.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/Record.h"
#include "game/content/DriverScriptable.h"
#include "game/content/MissionScriptable.h"

class RoundScriptable : public engine::Record {
public:
    static void Reflect(auto& t) {
        t.Field("speedLimit", &RoundScriptable::speedLimit)
            .Field("carSpawnSpeed", &RoundScriptable::carSpawnSpeed)
            .Field("mission", &RoundScriptable::mission)
            .Field("targetCars", &RoundScriptable::targetCars)
            .Field("targetCarImage", &RoundScriptable::targetCarImage)
            .Field("operatorText", &RoundScriptable::operatorText)
            .Field("drivers", &RoundScriptable::drivers)
            .Field("showScannerFTUE", &RoundScriptable::showScannerFTUE)
            .Field("showPulloverFTUE", &RoundScriptable::showPulloverFTUE)
            .Field("showSpikesFTUE", &RoundScriptable::showSpikesFTUE);
    }

    // A round with a mission or target cars opens with the radio operator (MISSION_INTRO).
    bool HasMissionIntro() const { return mission != nullptr || !targetCars.empty(); }

    int32_t speedLimit = 30;                         // same units as DriverScriptable::speed
    float carSpawnSpeed = 0.5f;                      // seconds between two spawns
    const MissionScriptable* mission = nullptr;      // none: an ordinary patrol round
    std::vector<const DriverScriptable*> targetCars; // catching one earns correctTargetBonus
    const engine::Sprite* targetCarImage = nullptr;  // shown beside operatorText
    std::string operatorText;
    std::vector<const DriverScriptable*> drivers; // spawn order, repeating; must not be empty
    bool showScannerFTUE = false;                 // SCAN, SCAN_TARGET, SCAN_BUTTON tutorials
    bool showPulloverFTUE = false;                // PULL_OVER tutorial
    bool showSpikesFTUE = false;                  // SPIKES tutorial
};
