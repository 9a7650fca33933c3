/*
 * Exercises two saved counters, the current level and the stage within it, on a small boot scene
 * that holds the manager. Each test calls Boot() before progress(), because progress()
 * dereferences the instance that the scene provides. CompleteStage moves the counters, and
 * finishing a level raises LevelCompleted. The tests compare the static accessors with the saved
 * integers, so the two views have to agree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/Zorbel.h"
#include "framework/gameplay/GameProgressManager.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/core/BootFixture.h"

using ZBGameplay::GameProgressManager;

class GameplayStageProgress : public testing_services::BootFixture {
protected:
    void Boot() {
        // The object's id, 10, is repeated in the list handed to BootScene, so change both
        // together.
        WriteScene("Boot", BootScene(R"({"name": "Game", "id": 10, "active": false, "components": [
            {"type": "ZBGameplay::GameProgressManager"}]})",
                                     {10}));
        StartWorld("Boot");
    }
    GameProgressManager& progress() { return *GameProgressManager::Instance(); }
    // The fallback of -1 tells a missing key apart from a saved 0.
    static int SavedLevel() { return ZBCore::Zorbel::GetInt("progress_manager_level", -1); }
    static int SavedStage() { return ZBCore::Zorbel::GetInt("progress_manager_stage", -1); }
};

TEST_F(GameplayStageProgress, FirstStartIsLevelZeroStageZero) {
    Boot();
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);
}

TEST_F(GameplayStageProgress, CompleteStageAdvancesStagesAndLevels) {
    struct Case {
        const char* name;
        int level;
        int stage;
        // Stages per level. With 3, stages 0 and 1 only count up and the third call completes the
        // level. With 0 or less no level completes, so three calls from stage 0 end at stage 3.
        int levelSize;
        std::vector<bool> results; // one CompleteStage call per entry
        int finalLevel;
        int finalStage;
    };
    // In the last case stage 4 is already beyond a size of 2. The next stage, 5, still completes
    // the level, so the test is "reached or passed" and not an exact match.
    const Case cases[] = {
        {"one stage per level", 4, 0, 1, {true}, 5, 0},
        {"three stages", 0, 0, 3, {false, false, true}, 1, 0},
        {"size zero never completes", 2, 0, 0, {false, false, false}, 2, 3},
        {"negative size never completes", 2, 5, -1, {false}, 2, 6},
        {"stage already past the size", 1, 4, 2, {true}, 2, 0},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both counters are set outright, so a case does not depend on what the one before it left
        // behind.
        progress().OverrideLevel(c.level);
        progress().OverrideStage(c.stage);
        int raised = 0;
        // Listeners run after both counters moved on.
        const int id = GameProgressManager::LevelCompleted.Subscribe([&] {
            ++raised;
            EXPECT_EQ(GameProgressManager::CurrentStage(), 0);
            EXPECT_EQ(SavedLevel(), GameProgressManager::CurrentLevel());
        });
        std::vector<bool> results;
        for (size_t i = 0; i < c.results.size(); ++i) {
            results.push_back(progress().CompleteStage(c.levelSize, 10));
        }
        GameProgressManager::LevelCompleted.Unsubscribe(id);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(GameProgressManager::CurrentLevel(), c.finalLevel);
        EXPECT_EQ(GameProgressManager::CurrentStage(), c.finalStage);
        EXPECT_EQ(SavedLevel(), c.finalLevel);
        EXPECT_EQ(SavedStage(), c.finalStage);
        // One event per level gained: 4 to 5 raises one, and the cases that stay on their level
        // raise none.
        EXPECT_EQ(raised, c.finalLevel - c.level);
    }
}

TEST_F(GameplayStageProgress, FailAndStartChangeNothingAndLogNoError) {
    // The capture starts before Boot, so errors logged while booting would count too.
    testing_common::LogCapture log;
    Boot();
    progress().OverrideLevel(3);
    progress().OverrideStage(1);
    int raised = 0;
    const int id = GameProgressManager::LevelCompleted.Subscribe([&] { ++raised; });
    progress().StartStage();
    // Failing keeps the player on stage 1; it neither resets the stage nor lowers the level.
    progress().FailStage(-1);
    GameProgressManager::LevelCompleted.Unsubscribe(id);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 3);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 1);
    EXPECT_EQ(raised, 0);
    // Analytics is not built: the progression events go to an access with nothing behind it, quietly.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameplayStageProgress, CountersSurviveARestart) {
    Boot();
    // With one stage per level the first two calls each finish a level. The third finishes one
    // stage of three, which leaves level 2, stage 1 to be restored.
    progress().CompleteStage(1, -1);
    progress().CompleteStage(1, -1);
    progress().CompleteStage(3, -1);
    Restart("Boot");
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 2);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 1);
}
