#pragma once
// The global tuning record. One instance lives under the resource folder "Config"; Instance()
// loads it on first use and keeps it (a field read afterwards).
//
// The cached pointer belongs to engine::Resources; once the resources are cleared (tests, a content
// reload) the next Instance() loads the record again.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Record.h"
#include "game/content/LevelScriptable.h"
#include "game/content/ProgressSettingsScriptable.h"

class GameplayConfig : public engine::Record {
public:
    static void Reflect(auto& t) {
        t.Field("loopLevels", &GameplayConfig::loopLevels)
            .Field("levels", &GameplayConfig::levels)
            .Field("displayScanUIDuration", &GameplayConfig::displayScanUIDuration)
            .Field("hideUIAlpha", &GameplayConfig::hideUIAlpha)
            .Field("letGoSettings", &GameplayConfig::letGoSettings)
            .Field("finedSettings", &GameplayConfig::finedSettings)
            .Field("arrestSettings", &GameplayConfig::arrestSettings)
            .Field("crashedProgress", &GameplayConfig::crashedProgress)
            .Field("crashedCoinReward", &GameplayConfig::crashedCoinReward)
            .Field("escapedProgress", &GameplayConfig::escapedProgress)
            .Field("escapedCoinReward", &GameplayConfig::escapedCoinReward)
            .Field("letGoTexts", &GameplayConfig::letGoTexts)
            .Field("arrestedTexts", &GameplayConfig::arrestedTexts)
            .Field("finedTexts", &GameplayConfig::finedTexts)
            .Field("crashForce", &GameplayConfig::crashForce)
            .Field("correctTargetBonus", &GameplayConfig::correctTargetBonus)
            .Field("speedMultiplier", &GameplayConfig::speedMultiplier)
            .Field("scanDuration", &GameplayConfig::scanDuration)
            .Field("speedUnit", &GameplayConfig::speedUnit);
    }

    // The held record; loads from "Config" while none is held. Null when "Config" has none.
    static const GameplayConfig* Instance();
    // Every GameplayConfig under "Config" (path order); keeps the first, or none.
    static void Load();
    // Replaces the held record (null: the next Instance() loads again).
    static void SetInstance(const GameplayConfig* config);

    int32_t loopLevels = 1;                     // how far back from the last level play goes after the end
    std::vector<const LevelScriptable*> levels; // play order; index 0 is the first day
    float displayScanUIDuration = 2.0f;         // seconds a speed read-out stays after the laser left the car
    float hideUIAlpha = 0.5f;                   // authored, read by nothing
    const ProgressSettingsScriptable* letGoSettings = nullptr;  // table when the right verdict is LET_GO
    const ProgressSettingsScriptable* finedSettings = nullptr;  // ... FINE
    const ProgressSettingsScriptable* arrestSettings = nullptr; // ... ARREST
    float crashedProgress = 0.0f;                               // read by nothing (a crash leads to an investigation)
    int32_t crashedCoinReward = 0;                              // money figure of a CRASHED_INTO summary line
    float escapedProgress = 0.0f;                               // progress added on an escape and on a failed chase
    int32_t escapedCoinReward = 0;                              // money figure of an escape's summary line
    std::vector<std::string> letGoTexts;                        // feedback when the driver has no let-go text
    std::vector<std::string> arrestedTexts;                     // ... no arrest text
    std::vector<std::string> finedTexts;                        // ... no fine text
    float crashForce = 0.0f;                                    // impulse that pushes player and car apart
    float correctTargetBonus = 1.5f;                            // money and progress factor for a target car
    float speedMultiplier = 2.0f;                               // scale of every AI car's forward movement
    float scanDuration = 1.0f;                                  // seconds of laser to finish a scan
    std::string speedUnit = "mph";                              // the unit the speeds on screen are read in

private:
    static inline const GameplayConfig* s_instance = nullptr;
    static inline uint64_t s_generation = 0; // engine::Resources::Generation() when s_instance was set
};
