/*
 * Turns a verdict into money and progress, and plain counters into day progress and a level index,
 * keeping no state between calls. The driver's correct verdict selects a table, the verdict given
 * selects the row in it, and Judge scales that row by the target bonus. VerdictTable can return
 * null while Judge takes a reference, so a caller has to test the table in between.
 */
#include "game/session/GameRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/content/ProgressSettingsScriptable.h"
#include "game/content/RoundScriptable.h"

const ProgressSettingsScriptable* GameRules::VerdictTable(const GameplayConfig& config, InvestigationType correct) {
    switch (correct) {
    case InvestigationType::LET_GO:
        return config.letGoSettings;
    case InvestigationType::FINE:
        return config.finedSettings;
    case InvestigationType::ARREST:
        return config.arrestSettings;
    default:
        return nullptr;
    }
}

// A fine on a driver who should be arrested pays arrestSettings.finedReward. Progress has to
// choose its row the same way, or money and progress would come from different verdicts.
int32_t GameRules::Reward(const ProgressSettingsScriptable& table, InvestigationType given) {
    return given == InvestigationType::LET_GO ? table.letGoReward
           : given == InvestigationType::FINE ? table.finedReward
                                              : table.arrestedReward;
}

float GameRules::Progress(const ProgressSettingsScriptable& table, InvestigationType given) {
    return given == InvestigationType::LET_GO ? table.letGoProgress
           : given == InvestigationType::FINE ? table.fineProgress
                                              : table.arrestProgress;
}

float GameRules::TargetBonus(const GameplayConfig& config, const RoundScriptable* round,
                             const DriverScriptable* driver) {
    if (round == nullptr) {
        return 1.0f;
    }
    const auto& targets = round->targetCars;
    return std::find(targets.begin(), targets.end(), driver) != targets.end() ? config.correctTargetBonus : 1.0f;
}

GameRules::VerdictOutcome GameRules::Judge(const ProgressSettingsScriptable& table, InvestigationType given,
                                           float bonus) {
    VerdictOutcome outcome;
    // Bonus 1.5 and reward 25 give 37.5, paid as 37; reward -25 gives -37.5, paid as -38. The
    // limits are compared in double because float cannot hold the upper int32 limit exactly.
    outcome.rawMoney = bonus * static_cast<float>(Reward(table, given));
    // Content keeps rewards in range; the conversion still saturates rather than wrap or go undefined.
    outcome.money = static_cast<int32_t>(std::clamp(std::floor(static_cast<double>(outcome.rawMoney)),
                                                    double{std::numeric_limits<int32_t>::min()},
                                                    double{std::numeric_limits<int32_t>::max()}));
    outcome.progress = bonus * Progress(table, given);
    return outcome;
}

float GameRules::NextProgress(int32_t levelIndex, float progress, float amount) {
    if (levelIndex == 0) {
        progress += 0.5f;
    } else if (levelIndex == 2) {
        progress += 1.0f;
    } else {
        progress += amount;
    }
    return std::clamp(progress, 0.0f, 1.0f);
}

int32_t GameRules::LevelIndex(int32_t levelNumber, int32_t levelCount, int32_t loopLevels) {
    // Leaves before the remainder by zero and before a clamp whose upper bound, -1, would lie
    // below its lower one.
    if (levelCount <= 0) {
        return 0;
    }
    int32_t index = levelNumber;
    if (levelNumber >= levelCount) {
        index = (levelCount - loopLevels) + (levelNumber % levelCount);
    }
    // A level number below 0 (an overridden counter) would index before the list.
    return std::clamp(index, 0, levelCount - 1);
}
