/*
 * Plays whole levels through the scene controller and checks which road scene is alive, which
 * states were announced and what was saved, kept or reset. A round ends through a verdict, a
 * failed round or IncrementRound; the frames stepped after it let the road be replaced. Once the
 * progress is full the road stays until LoadNextLevelTransition is called. Roads of successive
 * rounds share a name, so the tests hold an engine::Ref to the old object to tell a reload from a
 * road left in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/GameProgressManager.h"
#include "game/GameplayEvents.h"
#include "tests/game/session/SessionFixture.h"

using session_tests::SessionFixture;
using ZBGameplay::GameProgressManager;

class SessionSceneController : public SessionFixture {
protected:
    // The default of -1 keeps a number that was not saved apart from a saved level 0.
    static int SavedLevel() { return ZBCore::Zorbel::GetInt("progress_manager_level", -1); }

    // Two lost rounds (no summary line) finish level index 0 or any level whose amounts fill it.
    void LoseRound(float progress) {
        states().SetRoundFailed(progress, &m_speeder, RoundResults::NONE, 0.1f);
        // Six frames, 0.3 s, are enough for the round to end and a following road to load, so
        // calls can be made back to back.
        Seconds(6 * DT);
    }
};

TEST_F(SessionSceneController, LevelZeroCompletesAfterTwoRoundsAndContinueLoadsTheNextLevel) {
    StartSession(0);
    ASSERT_NE(Road("Road0"), nullptr);
    EXPECT_EQ(m_states, std::vector<GameStates>{GameStates::INTRO});
    EXPECT_FALSE(scenes().firstLoad());

    // Round 1: a verdict, and 2.5 s later a fresh road for round 2.
    states().SetMissionIntroState();
    engine::Ref<engine::GameObject> firstRoad = Road("Road0");
    Investigate(&m_innocent);
    states().SetLetGoState();
    // The wait is tested from both sides: 2.4 s is 48 frames and must change nothing, three more
    // frames make 2.55 s and the round has ended.
    Seconds(2.4f);
    EXPECT_EQ(states().GetCurrentState(), GameStates::LET_GO);
    EXPECT_EQ(levels().GetRoundsCompleted(), 0);
    Seconds(0.15f);
    EXPECT_EQ(Count(GameStates::ROUND_COMPLETE), 1);
    Seconds(4 * DT);
    EXPECT_FALSE(firstRoad); // the old road is gone
    ASSERT_NE(Road("Road0"), nullptr);
    EXPECT_EQ(states().GetCurrentState(), GameStates::COP_SCENE);
    EXPECT_EQ(gm().interactedCar(), nullptr);
    EXPECT_EQ(m_progress, std::vector<float>{0.5f}); // index 0 adds a half, whatever the table says
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 10);      // kept between rounds
    EXPECT_EQ(gm().levelCompleteDetailsGood().size(), 1u);

    // Round 2 fills the level: LEVEL_COMPLETE, then ROUND_COMPLETE, and no reload.
    engine::Ref<engine::GameObject> secondRoad = Road("Road0");
    Investigate(&m_speeder);
    states().SetFinedState();
    // Cleared after the verdict, so the list compared below holds just the states that the end of
    // the round announces.
    m_states.clear();
    Seconds(2.6f);
    Seconds(4 * DT);
    EXPECT_EQ(m_states, (std::vector<GameStates>{GameStates::LEVEL_COMPLETE, GameStates::ROUND_COMPLETE}));
    EXPECT_EQ(states().GetCurrentState(), GameStates::ROUND_COMPLETE);
    EXPECT_EQ(m_progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_TRUE(secondRoad);
    // 10 for letting the innocent driver go plus 12 for fining the speeder, the matching entries
    // of the fixture's reward tables.
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 22);
    EXPECT_EQ(gm().levelCompleteDetailsGood(),
              (std::vector<std::string>{"Blue sedan (let go)/$10", "Red van (fined)/$12"}));

    // Continue: the level number is saved at once, the next level's record and scene follow.
    scenes().LoadNextLevelTransition();
    EXPECT_EQ(m_levelCompleteEvents, 1);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(SavedLevel(), 1);
    EXPECT_EQ(levels().GetCurrentLevelScriptable(), &m_level1);
    EXPECT_EQ(levels().GetCurrentRound(), 0);
    m_states.clear();
    Seconds(4 * DT);
    EXPECT_EQ(Road("Road0"), nullptr);
    EXPECT_NE(Road("Road1"), nullptr);
    EXPECT_EQ(m_states, std::vector<GameStates>{GameStates::INTRO});
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 0);
    EXPECT_TRUE(gm().levelCompleteDetailsGood().empty());
    EXPECT_TRUE(gm().levelCompleteDetailsBad().empty());
    EXPECT_EQ(levels().GetProgress(), 0.0f);
}

TEST_F(SessionSceneController, TheLevelNumberSurvivesARestart) {
    StartSession(0);
    states().SetMissionIntroState();
    // An amount of 0 still completes the level, because index 0 steps by a half each round: 0.5,
    // then 1.0.
    LoseRound(0.0f);
    LoseRound(0.0f);
    ASSERT_EQ(Count(GameStates::LEVEL_COMPLETE), 1);
    scenes().LoadNextLevelTransition();
    Seconds(4 * DT);

    Restart("Boot");
    // No number is passed, so level 1 has to come from the save store and not from an override.
    StartSession();
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(levels().GetCurrentLevelScriptable(), &m_level1);
    EXPECT_NE(Road("Road1"), nullptr);
    EXPECT_EQ(Road("Road0"), nullptr);
}

TEST_F(SessionSceneController, LevelsPastTheLastKeepPlayingTheLastLevel) {
    StartSession(5);
    EXPECT_EQ(levels().GetLevel(), 2);
    EXPECT_EQ(levels().GetCurrentLevelScriptable(), &m_level2);
    EXPECT_NE(Road("Road2"), nullptr); // the stage list loops over its last scene too
    states().SetMissionIntroState();
    LoseRound(0.0f); // index 2: one round completes the level
    EXPECT_EQ(Count(GameStates::LEVEL_COMPLETE), 1);
    scenes().LoadNextLevelTransition();
    Seconds(4 * DT);
    // The number itself keeps counting, 5 to 6, while the index stays at 2, the last of the three
    // levels.
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 6);
    EXPECT_EQ(levels().GetCurrentLevelScriptable(), &m_level2);
    EXPECT_NE(Road("Road2"), nullptr);
    EXPECT_EQ(states().GetCurrentState(), GameStates::INTRO);
}

TEST_F(SessionSceneController, FailingTheLevelReloadsTheSameLevel) {
    StartSession(1);
    int gameOver = 0;
    // The handler holds a reference to a local counter, so it must be unsubscribed before the test
    // returns.
    const int id = GameplayEvents::GameOver.Subscribe([&gameOver] { ++gameOver; });
    engine::Ref<engine::GameObject> road = Road("Road1");
    gm().IncrementMoneyEarned(30);
    scenes().ReloadLevelTransition(); // no transition in use: at once
    EXPECT_EQ(gameOver, 1);
    Seconds(4 * DT);
    // Reloads the level as well but announces no further GameOver, which is why the count stays at
    // 1 after both calls.
    scenes().FailedScenario();
    Seconds(4 * DT);
    GameplayEvents::GameOver.Unsubscribe(id);
    EXPECT_EQ(gameOver, 1);
    EXPECT_FALSE(road);
    EXPECT_NE(Road("Road1"), nullptr);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(m_levelCompleteEvents, 0);
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 0);
    // One INTRO each from the session start, the reload and the failed scenario.
    EXPECT_EQ(Count(GameStates::INTRO), 3);
}

TEST_F(SessionSceneController, TransitionCoversEveryChangeButTheFirstLoad) {
    const int intro = Hash("Intro"), outro = Hash("Outro"), idle = Hash("Idle");
    for (bool useTransition : {true, false}) {
        SCOPED_TRACE(useTransition ? "transitions used" : "transitions not used");
        m_useTransition = useTransition;
        // The world is booted here and not by StartSession, because the overlay has to exist
        // before StartSession wires m_transitionObject into the scene controller. EndSession at
        // the end of the pass clears that pointer and drops the world, so the second pass builds
        // both again.
        StartWorld("Boot");
        engine::GameObject* transition =
            MakeOverlay("LevelTransition", {{"Idle", 0.0f}, {"Intro", 0.5f}, {"Outro", 0.5f}});
        m_transitionObject = transition;
        StartSession(1);
        EXPECT_EQ(Playing(transition), idle); // the first load is not uncovered

        // Round to round: always covered and uncovered.
        engine::Ref<engine::GameObject> road = Road("Road1");
        states().SetMissionIntroState();
        levels().IncrementRound();
        EXPECT_EQ(Playing(transition), intro);
        // Intro lasts 0.5 s: after 0.4 s the old road must still be there, and after 0.7 s it is
        // gone and Outro plays.
        Seconds(0.4f);
        EXPECT_TRUE(road); // nothing unloads under a half-covered screen
        Seconds(0.3f);
        EXPECT_FALSE(road);
        EXPECT_EQ(states().GetCurrentState(), GameStates::MISSION_INTRO);
        EXPECT_EQ(Playing(transition), outro);
        Seconds(0.6f);

        // Level to level: covered only when transitions are used; uncovered likewise.
        transition->GetComponent<engine::Animator>()->Play("Idle", -1, 0.0f);
        scenes().LoadNextLevelTransition();
        EXPECT_EQ(Playing(transition), useTransition ? intro : idle);
        // With a transition, LevelComplete waits until the screen is covered; without one it is
        // raised inside the call. After another 0.7 s both passes have counted exactly one.
        EXPECT_EQ(m_levelCompleteEvents, useTransition ? 0 : 1);
        Seconds(0.7f);
        EXPECT_EQ(m_levelCompleteEvents, 1);
        Seconds(4 * DT);
        EXPECT_NE(Road("Road2"), nullptr);
        EXPECT_EQ(Playing(transition), useTransition ? outro : idle);
        EndSession();
    }
}
