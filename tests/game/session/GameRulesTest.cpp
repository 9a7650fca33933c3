// The game's arithmetic on its own: verdict money and progress, the day's progress steps and the level
// a day number plays.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/content/ProgressSettingsScriptable.h"
#include "game/content/RoundScriptable.h"
#include "game/session/GameRules.h"

namespace {

// Takes the three money amounts first and then the three progress amounts, both in the order let
// go, fine, arrest. Swapping two arguments of one group still compiles, so the order matters.
ProgressSettingsScriptable Table(int32_t letGo, int32_t fine, int32_t arrest, float pLetGo, float pFine,
                                 float pArrest) {
    ProgressSettingsScriptable t;
    t.letGoReward = letGo;
    t.finedReward = fine;
    t.arrestedReward = arrest;
    t.letGoProgress = pLetGo;
    t.fineProgress = pFine;
    t.arrestProgress = pArrest;
    return t;
}

} // namespace

// Two lookups work together: the deserved verdict picks the table, and the verdict given picks the
// row in it. A driver who deserved an arrest but was fined is paid from the arrest table's fine
// row, here 10 money and 0.2 progress.
TEST(GameRules, TheTableOfTheCorrectVerdictAndTheRowOfTheVerdictGiven) {
    GameplayConfig config;
    const ProgressSettingsScriptable letGo = Table(10, -5, -20, 0.3f, -0.1f, -0.2f);
    const ProgressSettingsScriptable fine = Table(-10, 25, 5, -0.1f, 0.5f, 0.2f);
    const ProgressSettingsScriptable arrest = Table(-30, 10, 40, -0.3f, 0.2f, 0.6f);
    config.letGoSettings = &letGo;
    config.finedSettings = &fine;
    config.arrestSettings = &arrest;
    EXPECT_EQ(GameRules::VerdictTable(config, InvestigationType::LET_GO), &letGo);
    EXPECT_EQ(GameRules::VerdictTable(config, InvestigationType::FINE), &fine);
    EXPECT_EQ(GameRules::VerdictTable(config, InvestigationType::ARREST), &arrest);
    // Callers have to be ready for a null table when no verdict is deserved.
    EXPECT_EQ(GameRules::VerdictTable(config, InvestigationType::NONE), nullptr) << "no verdict is right";

    EXPECT_EQ(GameRules::Reward(fine, InvestigationType::LET_GO), -10);
    EXPECT_EQ(GameRules::Reward(fine, InvestigationType::FINE), 25);
    EXPECT_EQ(GameRules::Reward(fine, InvestigationType::ARREST), 5);
    EXPECT_FLOAT_EQ(GameRules::Progress(arrest, InvestigationType::LET_GO), -0.3f);
    EXPECT_FLOAT_EQ(GameRules::Progress(arrest, InvestigationType::FINE), 0.2f);
    EXPECT_FLOAT_EQ(GameRules::Progress(arrest, InvestigationType::ARREST), 0.6f);
}

TEST(GameRules, AVerdictPaysTheFlooredBonusTimesTheRowAndMovesTheDayByBonusTimesProgress) {
    struct JudgeCase {
        int32_t reward;
        float progress;
        float bonus;
        int32_t money;
        float rawMoney;
        float dayProgress;
    };
    const std::vector<JudgeCase> cases = {
        {25, 0.5f, 1.0f, 25, 25.0f, 0.5f},
        {25, 0.5f, 1.5f, 37, 37.5f, 0.75f},     // a target car: 37.5 rounds down
        {-7, -0.1f, 1.5f, -11, -10.5f, -0.15f}, // down, also below zero
        {0, 0.0f, 1.5f, 0, 0.0f, 0.0f},
    };
    for (const JudgeCase& c : cases) {
        // Only the fine row is filled, so reading another row would give zeros and fail the first
        // three cases.
        const ProgressSettingsScriptable table = Table(0, c.reward, 0, 0.0f, c.progress, 0.0f);
        // The outcome keeps the unrounded product beside the whole amount: -7 x 1.5 gives rawMoney
        // -10.5 and money -11, where cutting off the fraction would give -10. Progress is scaled
        // by the same bonus but not rounded.
        const GameRules::VerdictOutcome outcome = GameRules::Judge(table, InvestigationType::FINE, c.bonus);
        EXPECT_EQ(outcome.money, c.money) << c.reward << " x " << c.bonus;
        EXPECT_FLOAT_EQ(outcome.rawMoney, c.rawMoney) << c.reward << " x " << c.bonus;
        EXPECT_FLOAT_EQ(outcome.progress, c.dayProgress) << c.progress << " x " << c.bonus;
    }
}

TEST(GameRules, OnlyTheRoundsTargetCarsEarnTheBonus) {
    GameplayConfig config;
    config.correctTargetBonus = 2.0f;
    // Both drivers are built alike, so it is their identity in targetCars that earns the bonus,
    // not their contents. A driver outside that list gets the neutral factor 1.
    DriverScriptable target;
    DriverScriptable other;
    RoundScriptable round;
    round.drivers = {&target, &other};
    round.targetCars = {&target};
    EXPECT_FLOAT_EQ(GameRules::TargetBonus(config, &round, &target), 2.0f);
    EXPECT_FLOAT_EQ(GameRules::TargetBonus(config, &round, &other), 1.0f);
    EXPECT_FLOAT_EQ(GameRules::TargetBonus(config, nullptr, &target), 1.0f) << "no round: no bonus";
}

TEST(GameRules, TheFirstAndThirdDaysStepWhateverHappensOtherDaysAddTheVerdictWithinZeroToOne) {
    struct StepCase {
        int32_t levelIndex;
        float progress;
        float amount;
        float next;
    };
    // Level index 0 adds 0.5 whatever the amount, so -0.3 still moves it from 0 to 0.5, and 0.75
    // stops at 1. Index 2 goes from 0 to 1 in one step even with -1. The other indexes add the
    // amount and clamp it: 0.1 - 0.4 ends at 0, and 0.9 + 0.5 at 1.
    const std::vector<StepCase> cases = {
        {0, 0.0f, -0.3f, 0.5f},  {0, 0.5f, 0.0f, 1.0f}, {0, 0.75f, 0.9f, 1.0f}, {2, 0.0f, -1.0f, 1.0f},
        {1, 0.25f, 0.5f, 0.75f}, {1, 0.9f, 0.5f, 1.0f}, {3, 0.1f, -0.4f, 0.0f}, {9, 0.0f, 0.0f, 0.0f},
    };
    for (const StepCase& c : cases) {
        EXPECT_FLOAT_EQ(GameRules::NextProgress(c.levelIndex, c.progress, c.amount), c.next)
            << "level index " << c.levelIndex << ", " << c.progress << " + " << c.amount;
    }
}

TEST(GameRules, DaysPastTheLastGoBackLoopLevelsFromTheEnd) {
    struct LevelCase {
        int32_t number;
        int32_t count;
        int32_t loop;
        int32_t index;
    };
    // A number below the count is its own index. From the count on, the rows follow count - loop +
    // number % count, capped at count - 1: 23 of 10 looping 7 gives 3 + 3 = 6, while 17 gives 3 +
    // 7 = 10 and is capped to 9. A negative number or an empty level list gives 0.
    const std::vector<LevelCase> cases = {
        {0, 10, 7, 0},
        {9, 10, 7, 9},
        {10, 10, 7, 3},
        {16, 10, 7, 9},
        // The modulus is the level count, not the loop: past N - K + N - 1 the last level repeats.
        {17, 10, 7, 9},
        {19, 10, 7, 9},
        {20, 10, 7, 3},
        {23, 10, 7, 6},
        {10, 10, 3, 7},
        {12, 10, 3, 9},
        {13, 10, 3, 9},
        {20, 10, 3, 7},
        {10, 10, 1, 9},
        {57, 10, 1, 9},
        {-4, 10, 7, 0},
        {5, 0, 7, 0},
    };
    for (const LevelCase& c : cases) {
        EXPECT_EQ(GameRules::LevelIndex(c.number, c.count, c.loop), c.index)
            << "level " << c.number << " of " << c.count << ", looping " << c.loop;
    }
}
