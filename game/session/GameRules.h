#pragma once
// The game's arithmetic as pure functions: what a verdict pays and how far it moves the day, how the
// day's progress grows after a round, and which authored level a level number plays. The state
// controller and the level manager apply them; the content tests judge the shipped tables with them.

#include <cstdint>

#include "game/GameEnums.h"

class DriverScriptable;
class GameplayConfig;
class ProgressSettingsScriptable;
class RoundScriptable;

struct GameRules {
    // What one verdict earns: money floor(B x R) and progress B x P, where R and P are the table's
    // row for the verdict given and B the target-car bonus (1 for other drivers).
    struct VerdictOutcome {
        float rawMoney = 0.0f; // B x R before rounding down; above 0 makes it a good line of the day
        int32_t money = 0;
        float progress = 0.0f;
    };

    // The verdict table of a driver's correct verdict; null for NONE (and for a missing table).
    static const ProgressSettingsScriptable* VerdictTable(const GameplayConfig& config, InvestigationType correct);
    // The table's row for the verdict given (LET_GO, FINE or ARREST; NONE reads as ARREST).
    static int32_t Reward(const ProgressSettingsScriptable& table, InvestigationType given);
    static float Progress(const ProgressSettingsScriptable& table, InvestigationType given);
    // The correct-target bonus for a target car of the round, else 1.
    static float TargetBonus(const GameplayConfig& config, const RoundScriptable* round,
                             const DriverScriptable* driver);
    static VerdictOutcome Judge(const ProgressSettingsScriptable& table, InvestigationType given, float bonus);

    // The day's progress after a finished round earned `amount`: the first day (index 0) adds a half
    // and the third (index 2) a whole, whatever happened; other days add the amount; kept in 0..1.
    static float NextProgress(int32_t levelIndex, float progress, float amount);

    // The level index a level number plays: itself while authored levels last, then the last
    // `loopLevels` levels over and over; always within 0..levelCount-1 (0 when there are none).
    static int32_t LevelIndex(int32_t levelNumber, int32_t levelCount, int32_t loopLevels);
};
