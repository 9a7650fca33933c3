/*
 * Checks how LevelManager turns the running level number into a level record, how progress and
 * rounds advance, and what the round accessors return. Every test starts a session from
 * SessionFixture, changes the content records or overrides the level number, then reads the
 * manager through levels(). The fixture's recordings of states and progress show what was
 * announced on the way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "framework/gameplay/GameProgressManager.h"
#include "tests/common/LogCapture.h"
#include "tests/game/session/SessionFixture.h"

using session_tests::SessionFixture;
using ZBGameplay::GameProgressManager;

class SessionLevelManager : public SessionFixture {};

TEST_F(SessionLevelManager, LevelNumbersPastTheLastLevelLoopOverTheLastLevels) {
    struct Case {
        int levelCount;
        int loopLevels;
        int levelNumber;
        int index;
    };
    // Past the end, the expected index is levelCount - loopLevels + levelNumber % levelCount, held
    // between 0 and the last index. With ten levels and a loop of three, 11 gives 7 + 1 = 8, while
    // 13 gives 7 + 3 and is cut to 9 instead of wrapping to 7.
    const Case cases[] = {
        {10, 1, 0, 0},
        {10, 1, 9, 9},
        {10, 1, 10, 9},
        {10, 1, 57, 9},
        {10, 3, 10, 7},
        {10, 3, 11, 8},
        {10, 3, 12, 9},
        {10, 3, 13, 9},
        {10, 3, 20, 7},
        {10, 3, 5, 5},
        {3, 5, 4, 0},  // looping over more levels than
                       // there are starts at the first
        {3, 1, -2, 0}, // an overridden negative level number plays the first level
    };
    // Sized once up front, because the config keeps pointers to the elements and a later resize
    // could move them.
    std::vector<LevelScriptable> many(10);
    for (LevelScriptable& level : many) {
        level.rounds = {&m_plain};
    }
    StartSession();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelCount << " levels, loop " << c.loopLevels << ", number "
                                        << c.levelNumber);
        m_config.levels.clear();
        for (int i = 0; i < c.levelCount; ++i) {
            m_config.levels.push_back(&many[static_cast<size_t>(i)]);
        }
        m_config.loopLevels = c.loopLevels;
        GameProgressManager::Instance()->OverrideLevel(c.levelNumber);
        // GetLevel must follow the new number and list before UpdateLevel has run; the record is
        // read after it.
        EXPECT_EQ(levels().GetLevel(), c.index);
        levels().UpdateLevel();
        EXPECT_EQ(levels().GetCurrentLevelScriptable(), &many[static_cast<size_t>(c.index)]);
    }
}

TEST_F(SessionLevelManager, ProgressStepsByLevelIndexAndStaysWithinZeroAndOne) {
    struct Case {
        int levelNumber;
        float start;
        float amount;
        float result;
    };
    const Case cases[] = {
        {0, 0.0f, 0.05f, 0.5f}, {0, 0.5f, -0.9f, 1.0f}, {2, 0.0f, -0.3f, 1.0f},  {1, 0.9f, -0.5f, 0.4f},
        {1, 0.9f, 0.5f, 1.0f},  {1, 0.2f, -0.5f, 0.0f}, {1, 0.0f, 0.25f, 0.25f},
    };
    StartSession();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelNumber << ": " << c.start << " + " << c.amount);
        // The start value is built up on index 1, where amounts are added as given; index 0 would
        // step by a half and index 2 would fill the progress. The number under test is set only
        // afterwards.
        GameProgressManager::Instance()->OverrideLevel(1);
        levels().ResetProgress();
        if (c.start > 0.0f) {
            levels().IncrementProgress(c.start);
        }
        GameProgressManager::Instance()->OverrideLevel(c.levelNumber);
        // Drops the updates of the setup, so the single one expected below comes from the measured
        // step.
        m_progress.clear();
        levels().IncrementProgress(c.amount);
        EXPECT_NEAR(levels().GetProgress(), c.result, 1e-6f);
        ASSERT_EQ(m_progress.size(), 1u);
        EXPECT_NEAR(m_progress[0], c.result, 1e-6f);
    }
}

TEST_F(SessionLevelManager, RoundsCycleUntilTheProgressIsFull) {
    StartSession(1);
    const std::vector<const RoundScriptable*> expected{&m_target, &m_chaseRound, &m_plain, &m_target};
    for (size_t i = 0; i < expected.size(); ++i) {
        // Four steps of 0.2 reach 0.8, short of full, so the rounds run on past the end of the
        // list: the index after the third is 3 % 3 = 0 and after the fourth 1, while the completed
        // count goes on to 4.
        levels().IncrementProgress(0.2f);
        levels().IncrementRound();
        Seconds(4 * DT);
        EXPECT_EQ(levels().GetCurrentRoundData(), expected[i]) << "round " << i + 1;
        EXPECT_EQ(levels().GetCurrentRound(), static_cast<int>((i + 1) % 3));
        EXPECT_EQ(levels().GetRoundsCompleted(), static_cast<int>(i + 1));
        EXPECT_EQ(levels().GetSpawnSpeed(), expected[i]->carSpawnSpeed);
    }
    EXPECT_EQ(Count(GameStates::LEVEL_COMPLETE), 0);
    levels().IncrementProgress(0.5f); // full: this round's end completes the level
    // LEVEL_COMPLETE has to be announced inside this call, as no frame is stepped before the
    // checks.
    levels().IncrementRound();
    EXPECT_EQ(Count(GameStates::LEVEL_COMPLETE), 1);
    EXPECT_EQ(states().GetCurrentState(), GameStates::LEVEL_COMPLETE);
}

TEST_F(SessionLevelManager, RoundRecordAccessors) {
    m_plain.speedLimit = 45;
    StartSession(1);
    EXPECT_EQ(levels().GetCurrentRoundData(), &m_plain);
    EXPECT_EQ(levels().GetMissionData(), nullptr);
    EXPECT_EQ(levels().GetDriverCount(), 2);
    EXPECT_EQ(levels().GetRoundSpeedLimit(), 45.0f);
    for (int i = 0; i < 2; ++i) {
        levels().IncrementRound();
        Seconds(4 * DT);
    }
    EXPECT_EQ(levels().GetMissionData(), &m_chase);

    RoundScriptable empty;
    m_level1.rounds = {&empty};
    levels().UpdateLevel();
    testing_common::LogCapture log;
    EXPECT_EQ(levels().GetDriverCount(), 0);
    EXPECT_TRUE(log.Has("Invalid driver count, must be more one"));
}
