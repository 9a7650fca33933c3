/*
 * Plays rounds through the state controller and checks what each verdict or lost round leaves
 * behind. A test opens an investigation with Investigate, gives a verdict or reports a loss, and
 * then reads the money and detail lines from the game manager, the progress and round count from
 * the levels, and the events recorded in m_states, m_ratings and m_progress. These recordings add
 * up over a session, so tests clear them before the part they look at. Round ends and fades need
 * time, which passes only through Seconds, and StartSession has to come first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/GameplayEvents.h"
#include "game/session/CallJudgement.h"
#include "tests/common/LogCapture.h"
#include "tests/game/session/SessionFixture.h"
#include "ui/BlackFadeTransition.h"

using session_tests::SessionFixture;

namespace {

// The values must stay 0, 1 and 2 without a gap, because the random test below casts random() % 3
// to this type.
enum class Given { LET_GO, FINE, ARREST };

// The setters take no driver: the controller judges the one its investigation was opened on, so an
// investigation has to be open before this has any effect.
void GiveVerdict(GameStateController& states, Given given) {
    switch (given) {
    case Given::LET_GO:
        states.SetLetGoState();
        break;
    case Given::FINE:
        states.SetFinedState();
        break;
    case Given::ARREST:
        states.SetArrestState();
        break;
    }
}

} // namespace

class SessionStateController : public SessionFixture {};

TEST_F(SessionStateController, VerdictMatrixPaysProgressesRatesAndWritesTheDetailLine) {
    struct Case {
        InvestigationType correct;
        Given given;
        int32_t money;
        float progress; // after starting from 0.5
        RatingTypes rating;
        // In each row the call is good exactly when it earned more than 0. Fining the innocent
        // driver pays 0 and so lands in the bad list.
        bool good;
        const char* line;
        GameStates state;
        // The text follows the verdict given and not its quality: letting the innocent driver go
        // is rated GOOD and still shows the same words as letting the robber go.
        const char* feedback;
    };
    using I = InvestigationType;
    using R = RatingTypes;
    // Money and progress come from the table of the deserved verdict. Fining the robber pays 5 and
    // adds 0.1, which takes the progress from 0.5 to 0.6; letting him go costs 9 and 0.3, which
    // leaves 0.2.
    const Case cases[] = {
        {I::LET_GO, Given::LET_GO, 10, 0.7f, R::GOOD, true, "Blue sedan (let go)/$10", GameStates::LET_GO,
         "Oh no! You let the crook go!"},
        {I::LET_GO, Given::FINE, 0, 0.55f, R::BAD, false, "Blue sedan (fined)/$0", GameStates::FINED, "Fined"},
        {I::LET_GO, Given::ARREST, -7, 0.4f, R::BAD, false, "Blue sedan (arrested)/$-7", GameStates::ARRESTED,
         "Arrested"},
        {I::FINE, Given::LET_GO, -6, 0.3f, R::BAD, false, "Red van (let go)/$-6", GameStates::LET_GO,
         "Oh no! You let the crook go!"},
        {I::FINE, Given::FINE, 12, 0.75f, R::GOOD, true, "Red van (fined)/$12", GameStates::FINED, "Fined"},
        {I::FINE, Given::ARREST, 5, 0.6f, R::GOOD, true, "Red van (arrested)/$5", GameStates::ARRESTED, "Arrested"},
        {I::ARREST, Given::LET_GO, -9, 0.2f, R::BAD, false, "Black coupe (let go)/$-9", GameStates::LET_GO,
         "Oh no! You let the crook go!"},
        {I::ARREST, Given::FINE, 5, 0.6f, R::GOOD, true, "Black coupe (fined)/$5", GameStates::FINED, "Fined"},
        {I::ARREST, Given::ARREST, 20, 0.9f, R::GOOD, true, "Black coupe (arrested)/$20", GameStates::ARRESTED,
         "Arrested"},
    };
    StartSession(1); // neither level 0 nor 2: the authored progress amounts count
    for (const Case& c : cases) {
        const DriverScriptable* driver = c.correct == I::LET_GO ? &m_innocent
                                         : c.correct == I::FINE ? &m_speeder
                                                                : &m_robber;
        SCOPED_TRACE(c.line);
        // Clears the totals and the round of the case before. The progress then starts at 0.5,
        // since from 0 a negative amount would be clamped away and could not be seen.
        gm().ResetGame();
        levels().IncrementProgress(0.5f);
        m_ratings.clear();
        // The bank balance is not set to a known value here, so the cases compare the difference
        // and not the balance itself.
        const int64_t bank = Bank();
        Investigate(driver);
        ASSERT_EQ(states().GetCurrentState(), GameStates::INVESTIGATION_SCENE);
        std::vector<std::pair<RoundResults, InvestigationType>> judged;
        const int sub = GameplayEvents::VerdictJudged.Subscribe(
            [&](RoundResults verdict, InvestigationType deserved) { judged.emplace_back(verdict, deserved); });
        GiveVerdict(states(), c.given);
        // The listener writes into a local vector by reference, so it has to be removed before the
        // loop body ends.
        GameplayEvents::VerdictJudged.Unsubscribe(sub);

        // The call is announced with what the driver deserved; only a wrong one rates BAD.
        ASSERT_EQ(judged.size(), 1u);
        EXPECT_EQ(judged[0].second, c.correct);
        // Grades the announced pair again and expects the same answer as the rating shown.
        // Arresting the speeder is TOO_HARSH, which still counts as good, and so it is rated GOOD.
        EXPECT_EQ(CallJudgement::IsGood(CallJudgement::Judge(judged[0].first, judged[0].second)),
                  c.rating == RatingTypes::GOOD);
        EXPECT_EQ(gm().moneyEarnedThisLevel(), c.money);
        EXPECT_EQ(Bank() - bank, c.money);
        EXPECT_NEAR(levels().GetProgress(), c.progress, 1e-5f);
        ASSERT_EQ(m_ratings.size(), 1u);
        EXPECT_EQ(m_ratings[0].rating, c.rating);
        EXPECT_EQ(m_ratings[0].reward, c.money);
        EXPECT_EQ(m_ratings[0].text, c.feedback);
        const std::vector<std::string> line{c.line};
        EXPECT_EQ(gm().levelCompleteDetailsGood(), c.good ? line : std::vector<std::string>{});
        EXPECT_EQ(gm().levelCompleteDetailsBad(), c.good ? std::vector<std::string>{} : line);
        EXPECT_EQ(states().GetCurrentState(), c.state);
    }
}

TEST_F(SessionStateController, TargetCarBonusScalesMoneyAndProgressAndFloorsTowardsMinusInfinity) {
    struct Case {
        const char* name;
        const DriverScriptable* driver;
        Given given;
        int32_t money;
        float progress;
        RatingTypes rating;
        const char* line;
        bool good;
    };
    // The bonus here is 1.5, and progress starts from 0. Letting the innocent driver go gives 10 x
    // 1.5 = 15 money and 0.2 x 1.5 = 0.3 progress. Arresting him would give -0.15 progress, which
    // is clamped to 0. The robber is no target and keeps the plain 20 and 0.4.
    const Case cases[] = {
        {"target let go", &m_innocent, Given::LET_GO, 15, 0.3f, RatingTypes::GOOD, "Blue sedan (let go)/$15", true},
        // -7 x 1.5 = -10.5 rounds down to -11.
        {"target arrested", &m_innocent, Given::ARREST, -11, 0.0f, RatingTypes::BAD, "Blue sedan (arrested)/$-11",
         false},
        {"not a target", &m_robber, Given::ARREST, 20, 0.4f, RatingTypes::GOOD, "Black coupe (arrested)/$20", true},
    };
    StartSession(1);
    states().SetMissionIntroState();
    levels().IncrementRound(); // round 1 carries the target car
    // The next round does not start within the IncrementRound call; a few frames bring it to its
    // intro.
    Seconds(4 * DT);
    ASSERT_EQ(levels().GetCurrentRoundData(), &m_target);
    ASSERT_EQ(states().GetCurrentState(), GameStates::MISSION_INTRO);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm().ResetScene(); // each case is a round of its own: a decided round opens no investigation
        // ResetScene leaves the level's money and detail lines alone, so they are cleared by hand
        // while the session stays on the round with the target car.
        gm().m_moneyEarnedThisLevel = 0;
        gm().m_levelCompleteDetailsGood.clear();
        gm().m_levelCompleteDetailsBad.clear();
        levels().ResetProgress();
        m_ratings.clear();
        const int64_t bank = Bank();
        Investigate(c.driver);
        GiveVerdict(states(), c.given);
        EXPECT_EQ(Bank() - bank, c.money);
        EXPECT_EQ(gm().moneyEarnedThisLevel(), c.money);
        EXPECT_NEAR(levels().GetProgress(), c.progress, 1e-5f);
        ASSERT_EQ(m_ratings.size(), 1u);
        EXPECT_EQ(m_ratings[0].rating, c.rating);
        const auto& list = c.good ? gm().levelCompleteDetailsGood() : gm().levelCompleteDetailsBad();
        EXPECT_EQ(list, std::vector<std::string>{c.line});
    }
}

TEST_F(SessionStateController, FeedbackFallsBackToARandomConfigTextThenToNothing) {
    // A list with a single entry makes the random pick certain. The driver's own text comes first,
    // so it is emptied below to reach this list.
    m_config.finedTexts = {"Pay up"};
    m_speeder.finedText.clear();
    m_robber.arrestedText.clear(); // arrestedTexts stays empty
    StartSession(1);
    Investigate(&m_speeder);
    states().SetFinedState();
    gm().ResetScene(); // the next round
    Investigate(&m_robber);
    states().SetArrestState();
    ASSERT_EQ(m_ratings.size(), 2u);
    EXPECT_EQ(m_ratings[0].text, "Pay up");
    EXPECT_EQ(m_ratings[1].text, "");
    EXPECT_EQ(states().GetCurrentState(), GameStates::ARRESTED); // an empty text still judges
}

TEST_F(SessionStateController, DriverWithoutVerdictTableOrNoCarIsNotJudged) {
    StartSession(1);
    testing_common::LogCapture log;
    const int64_t bank = Bank();
    engine::GameObject* car = Investigate(&m_nobody);
    const size_t announced = m_states.size();
    // A refused verdict does not use up the investigation: all three attempts end in the error
    // about the missing table, not in the warning that a repeated verdict gets.
    for (Given given : {Given::LET_GO, Given::FINE, Given::ARREST}) {
        GiveVerdict(states(), given);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.HasContaining("no verdict table", engine::LogLevel::Error));

    // The car left: nobody to judge either.
    gm().SetInteractedCar(car, &m_speeder);
    world().Destroy(car);
    Seconds(DT);
    EXPECT_EQ(gm().GetInteractedCar(), nullptr);
    states().SetFinedState();
    EXPECT_TRUE(log.HasContaining("no driver is being investigated", engine::LogLevel::Error));

    // Longer than the wait that follows an accepted verdict, so a round end scheduled by one of
    // the refused calls would show up in the checks below.
    Seconds(3.0f);
    EXPECT_EQ(states().GetCurrentState(), GameStates::INVESTIGATION_SCENE);
    EXPECT_EQ(m_states.size(), announced);
    EXPECT_TRUE(m_ratings.empty());
    EXPECT_TRUE(m_progress.empty());
    EXPECT_EQ(Bank(), bank);
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 0);
    EXPECT_TRUE(gm().levelCompleteDetailsGood().empty());
    EXPECT_TRUE(gm().levelCompleteDetailsBad().empty());
    EXPECT_EQ(levels().GetRoundsCompleted(), 0);
}

TEST_F(SessionStateController, OnlyTheFirstVerdictOfAnInvestigationCounts) {
    StartSession(1);
    const int64_t bank = Bank();
    Investigate(&m_speeder);
    testing_common::LogCapture log;
    states().SetFinedState();
    states().SetArrestState();
    states().SetLetGoState();
    // The two later verdicts are turned down with a warning each and change neither the state, the
    // money nor the detail lines.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(states().GetCurrentState(), GameStates::FINED);
    EXPECT_EQ(m_ratings.size(), 1u);
    EXPECT_EQ(Bank() - bank, 12);
    EXPECT_EQ(gm().levelCompleteDetailsGood(), std::vector<std::string>{"Red van (fined)/$12"});
    EXPECT_TRUE(gm().levelCompleteDetailsBad().empty());
    // Lets the wait after the verdict run out. Had the refused verdicts started waits of their
    // own, the round would be completed more than once.
    Seconds(2.6f);
    EXPECT_EQ(Count(GameStates::ROUND_COMPLETE), 1);
    EXPECT_EQ(levels().GetRoundsCompleted(), 1);

    // The next investigation is judged again.
    Seconds(4 * DT);
    Investigate(&m_robber);
    states().SetArrestState();
    EXPECT_EQ(states().GetCurrentState(), GameStates::ARRESTED);
    EXPECT_EQ(m_ratings.size(), 2u);
}

TEST_F(SessionStateController, LostRoundsWriteTheLineAtOnceAndPayNothing) {
    struct Case {
        const char* name;
        RoundResults result;
        int32_t escapedCoins;
        int32_t crashedCoins;
        float delay;
        const char* line; // "" for none
        bool good;
    };
    // The result picks the coin reward written in the line: a crash with rewards 3 and 2 shows $2,
    // and a spiked car matches neither and shows $0. More than 0 coins puts the line in the good
    // list. With NONE no line is written, but the round still fails and moves on.
    const Case cases[] = {
        {"escape, no coins", RoundResults::ESCAPED, 0, 0, 2.5f, "Red van (escaped)/$0", false},
        {"escape, coins", RoundResults::ESCAPED, 3, 0, 2.5f, "Red van (escaped)/$3", true},
        {"no car to pull over", RoundResults::ESCAPED, 0, 0, 1.0f, "Red van (escaped)/$0", false},
        {"crash, coins", RoundResults::CRASHED_INTO, 3, 2, 2.5f, "Red van (crashed into)/$2", true},
        {"crash, no coins", RoundResults::CRASHED_INTO, 3, 0, 2.5f, "Red van (crashed into)/$0", false},
        {"another result", RoundResults::SPIKED, 3, 2, 1.0f, "Red van (spiked)/$0", false},
        {"no result", RoundResults::NONE, 3, 2, 1.0f, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_config.escapedCoinReward = c.escapedCoins;
        m_config.crashedCoinReward = c.crashedCoins;
        StartSession(1);
        states().SetMissionIntroState();
        const int64_t bank = Bank();
        // No case expects 99 lines, so the check below also fails if ROUND_FAILED is never
        // announced.
        size_t linesWhenAnnounced = 99;
        const int id = GameplayEvents::GameStateChangedEvent.Subscribe([&](GameStates s) {
            if (s == GameStates::ROUND_FAILED) {
                linesWhenAnnounced = gm().levelCompleteDetailsGood().size() + gm().levelCompleteDetailsBad().size();
            }
        });
        // The caller supplies the progress amount and the wait; the driver is there for the name
        // in the line. Nothing is judged, so no verdict table takes part.
        states().SetRoundFailed(m_config.escapedProgress, &m_speeder, c.result, c.delay);
        GameplayEvents::GameStateChangedEvent.Unsubscribe(id);

        const std::vector<std::string> line = *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{};
        EXPECT_EQ(linesWhenAnnounced, line.size()); // the first step ran before the state changed
        EXPECT_EQ(gm().levelCompleteDetailsGood(), c.good ? line : std::vector<std::string>{});
        EXPECT_EQ(gm().levelCompleteDetailsBad(), c.good ? std::vector<std::string>{} : line);
        EXPECT_EQ(states().GetCurrentState(), GameStates::ROUND_FAILED);
        EXPECT_EQ(m_progress, std::vector<float>{0.25f});
        // The two waits close in on the delay from both sides: two frames before it the round must
        // still be open, and one frame after it the round must be counted.
        Seconds(c.delay - 2 * DT);
        EXPECT_EQ(levels().GetRoundsCompleted(), 0);
        Seconds(3 * DT);
        EXPECT_EQ(levels().GetRoundsCompleted(), 1);
        Seconds(4 * DT);
        EXPECT_EQ(states().GetCurrentState(), GameStates::MISSION_INTRO); // the next round's intro
        EXPECT_EQ(Count(GameStates::ROUND_COMPLETE), 0);
        // The coins appear in the detail line only; neither the bank nor the level's money
        // changes, even in the case that shows $3.
        EXPECT_EQ(Bank(), bank);
        EXPECT_EQ(gm().moneyEarnedThisLevel(), 0);
        // Each pass expects exactly one progress event and one completed round, so every case gets
        // a session of its own.
        EndSession();
    }
}

TEST_F(SessionStateController, FailedChaseFailsTheMissionOnce) {
    StartSession(1);
    states().SetMissionIntroState();
    states().SetMissionFailedState();
    EXPECT_EQ(states().GetCurrentState(), GameStates::MISSION_FAILED);
    // The state changes at once, but the line, the progress and the round count wait for about a
    // second: nothing is there after 0.9 s and everything after 1.1 s. SetRoundFailed differs, as
    // it writes its line before the state is announced.
    Seconds(0.9f);
    EXPECT_TRUE(gm().levelCompleteDetailsBad().empty());
    EXPECT_TRUE(m_progress.empty());
    Seconds(0.2f);
    EXPECT_EQ(gm().levelCompleteDetailsBad(), std::vector<std::string>{"Mission Failed/$0"});
    EXPECT_EQ(m_progress, std::vector<float>{0.25f});
    EXPECT_EQ(levels().GetRoundsCompleted(), 1);
    // Extra time in which a second failure or another next round would appear if the wait ran
    // twice.
    Seconds(3.0f);
    EXPECT_EQ(gm().levelCompleteDetailsBad().size(), 1u);
    EXPECT_EQ(levels().GetRoundsCompleted(), 1);
    EXPECT_EQ(Count(GameStates::MISSION_INTRO), 1); // one next round
    EXPECT_EQ(Count(GameStates::ROUND_COMPLETE), 0);
    EXPECT_TRUE(gm().levelCompleteDetailsGood().empty());
}

TEST_F(SessionStateController, EveryStateChangeIsAnnouncedAndLogged) {
    StartSession(1);
    testing_common::LogCapture log;
    const GameStates all[] = {GameStates::INTRO,          GameStates::COP_SCENE,    GameStates::INVESTIGATION_SCENE,
                              GameStates::ROUND_COMPLETE, GameStates::ROUND_FAILED, GameStates::LEVEL_COMPLETE,
                              GameStates::LET_GO,         GameStates::FINED,        GameStates::ARRESTED,
                              GameStates::MISSION_FAILED, GameStates::MISSION_INTRO};
    // Runs parallel to the array above, and the loop takes its length from that one. A state added
    // there needs its text here at the same position, or names is read past its end.
    const char* names[] = {"STATE: INTRO",          "STATE: COP_SCENE",    "STATE: INVESTIGATION_SCENE",
                           "STATE: ROUND_COMPLETE", "STATE: ROUND_FAILED", "STATE: LEVEL_COMPLETE",
                           "STATE: LET_GO",         "STATE: FINED",        "STATE: ARRESTED",
                           "STATE: MISSION_FAILED", "STATE: MISSION_INTRO"};
    m_states.clear();
    for (size_t i = 0; i < std::size(all); ++i) {
        log.Clear();
        states().SetState(all[i]);
        EXPECT_TRUE(log.Has(names[i])) << names[i];
    }
    EXPECT_EQ(m_states, std::vector<GameStates>(std::begin(all), std::end(all)));

    // Unchanged states are announced too; a listener's change is logged before the outer one, and
    // the outer line names the state as it is after the listeners ran.
    m_states.clear();
    log.Clear();
    // The loop ended on MISSION_INTRO, so this call sets the state that is already current and
    // must still be announced.
    states().SetState(GameStates::MISSION_INTRO);
    // The listener changes the state from inside the announcement. It reacts to
    // INVESTIGATION_SCENE only, so the nested call for COP_SCENE does not start another.
    const int id = GameplayEvents::GameStateChangedEvent.Subscribe([this](GameStates s) {
        if (s == GameStates::INVESTIGATION_SCENE) {
            states().SetState(GameStates::COP_SCENE);
        }
    });
    // The outer call announces INVESTIGATION_SCENE, the listener sets COP_SCENE and that call logs
    // its line first. The outer call logs afterwards and finds COP_SCENE current, which is why the
    // same line is expected twice and INVESTIGATION_SCENE is never logged.
    states().SetState(GameStates::INVESTIGATION_SCENE);
    GameplayEvents::GameStateChangedEvent.Unsubscribe(id);
    EXPECT_EQ(m_states, (std::vector<GameStates>{GameStates::MISSION_INTRO, GameStates::INVESTIGATION_SCENE,
                                                 GameStates::COP_SCENE}));
    std::vector<std::string> lines;
    for (const auto& r : log.records()) {
        lines.push_back(r.message);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"STATE: MISSION_INTRO", "STATE: COP_SCENE", "STATE: COP_SCENE"}));
    EXPECT_EQ(states().GetCurrentState(), GameStates::COP_SCENE);
}

TEST_F(SessionStateController, MissionIntroOnlyForRoundsWithAMissionOrTargets) {
    StartSession(1);
    m_states.clear();
    // A round with neither mission nor targets skips the intro altogether: COP_SCENE is the only
    // state announced, with no MISSION_INTRO before it.
    states().SetMissionIntroState(); // plain round
    EXPECT_EQ(m_states, std::vector<GameStates>{GameStates::COP_SCENE});
    // Moves through the level's next two rounds in order. The intro is announced by the advance
    // itself, without a call to SetMissionIntroState.
    for (const RoundScriptable* expected : {&m_target, &m_chaseRound}) {
        m_states.clear();
        levels().IncrementRound();
        Seconds(4 * DT);
        ASSERT_EQ(levels().GetCurrentRoundData(), expected);
        EXPECT_EQ(m_states, std::vector<GameStates>{GameStates::MISSION_INTRO});
    }
}

TEST_F(SessionStateController, InvestigationWaitsForTheBlackFadeAndIgnoresASecondRequest) {
    StartSession(1);
    // Fading in and out take 0.5 s each. After 0.4 s the screen is still darkening and no state
    // has changed; after 0.6 s the investigation is open while the fade-out runs; after 1.2 s both
    // are over.
    engine::GameObject* fade = MakeOverlay("BlackFade", {{"Idle", 0.0f}, {"FadeIn", 0.5f}, {"FadeOut", 0.5f}});
    states().m_fadeTransition = fade->GetComponent<BlackFadeTransition>();

    gm().SetInteractedCar(engine::GameObject::Create("Car"), &m_speeder);
    m_states.clear();
    states().SetInvestigationState();
    // Asked again during the fade, which must not queue a second one: the investigation is
    // announced once in the whole stretch.
    states().SetInvestigationState();
    EXPECT_TRUE(states().isFading());
    Seconds(0.4f);
    EXPECT_TRUE(m_states.empty());
    Seconds(0.2f);
    EXPECT_EQ(m_states, std::vector<GameStates>{GameStates::INVESTIGATION_SCENE});
    EXPECT_TRUE(states().isFading());
    Seconds(0.6f);
    EXPECT_FALSE(states().isFading());
    EXPECT_EQ(m_states.size(), 1u);
    states().SetInvestigationState(); // one is open: no second investigation
    EXPECT_FALSE(states().isFading());
    states().SetState(GameStates::COP_SCENE); // a new round: a new fade may start now
    states().SetInvestigationState();
    EXPECT_TRUE(states().isFading());
}

// Over many seeds, the hand-offs the road can make in one round (a car asks for the investigation, the
// player judges it, a car escapes, a pull-over finds nobody, the robber gets past) come in a random
// order, some in the same frame, some a frame or a few apart, under the black fade: whatever decides
// the round first is its only outcome. No second investigation opens, the verdict guard is never
// opened again, and the round ends once.
TEST_F(SessionStateController, WhateverDecidesARoundFirstIsItsOnlyOutcomeAcrossTheFrameBoundary) {
    enum class HandOff { INVESTIGATE, VERDICT, ESCAPE, NOBODY_TO_STOP, CHASE_LOST };
    // The states that decide a round. ROUND_COMPLETE is left out because it follows a verdict and
    // would count the same outcome twice.
    auto isOutcome = [](GameStates s) {
        return s == GameStates::LET_GO || s == GameStates::FINED || s == GameStates::ARRESTED ||
               s == GameStates::ROUND_FAILED || s == GameStates::MISSION_FAILED;
    };
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The generator is seeded from the loop, so a seed named in a failure gives the same
        // sequence of numbers again on the next run.
        std::mt19937 random(seed);
        StartSession(1);
        engine::GameObject* fade = MakeOverlay("BlackFade", {{"Idle", 0.0f}, {"FadeIn", 0.3f}, {"FadeOut", 0.3f}});
        states().m_fadeTransition = fade->GetComponent<BlackFadeTransition>();
        states().SetMissionIntroState(); // a plain round: COP_SCENE
        ASSERT_EQ(states().GetCurrentState(), GameStates::COP_SCENE);
        // The opening COP_SCENE has to go from the recording, because further down the first
        // COP_SCENE or MISSION_INTRO marks where the next round begins.
        m_states.clear();
        m_progress.clear();

        // Two investigations asked for (two cars), verdicts pressed twice, and the three ways to lose.
        std::vector<HandOff> handOffs = {HandOff::INVESTIGATE, HandOff::INVESTIGATE, HandOff::VERDICT,
                                         HandOff::VERDICT,     HandOff::ESCAPE,      HandOff::NOBODY_TO_STOP,
                                         HandOff::CHASE_LOST};
        std::shuffle(handOffs.begin(), handOffs.end(), random);
        // Keeps two to five of the seven shuffled entries, so some rounds have no investigation
        // and others no way to lose.
        handOffs.resize(2 + random() % 4);
        const DriverScriptable* drivers[] = {&m_innocent, &m_speeder, &m_robber};
        int investigationsAsked = 0;
        for (HandOff handOff : handOffs) {
            // 0: the same frame as the one before; otherwise one frame or a few, within the fade or past it.
            const int gap = static_cast<int>(random() % 3 == 0 ? 0 : random() % 12);
            Seconds(static_cast<float>(gap) * DT);
            switch (handOff) {
            case HandOff::INVESTIGATE:
                // Takes the next driver for each request, so two requests in one round ask for
                // different cars and a mix-up would not go unnoticed.
                Investigate(drivers[investigationsAsked++ % 3]);
                break;
            case HandOff::VERDICT:
                // The verdict buttons are only there during an investigation.
                if (states().GetCurrentState() == GameStates::INVESTIGATION_SCENE) {
                    GiveVerdict(states(), static_cast<Given>(random() % 3));
                }
                break;
            case HandOff::ESCAPE:
                states().SetRoundFailed(m_config.escapedProgress, &m_speeder, RoundResults::ESCAPED, 2.5f);
                break;
            case HandOff::NOBODY_TO_STOP:
                // Differs from the escape above only in its shorter wait, so whichever of the two
                // comes first also sets when the round ends.
                states().SetRoundFailed(m_config.escapedProgress, &m_speeder, RoundResults::ESCAPED, 1.0f);
                break;
            case HandOff::CHASE_LOST:
                states().SetMissionFailedState();
                break;
            }
        }
        // A late hand-off after the outcome, in the frame after it, must change nothing either.
        Seconds(DT);
        // If nothing has decided the round by now, for instance when only verdicts were drawn and
        // skipped, one of these calls may do so. The count of one outcome has to hold in that case
        // as well.
        Investigate(&m_robber);
        states().SetArrestState();
        states().SetRoundFailed(m_config.escapedProgress, &m_speeder, RoundResults::ESCAPED, 1.0f);
        Seconds(4.0f); // past every wait: the next round has begun

        const auto nextRound = std::find_if(m_states.begin(), m_states.end(), [](GameStates s) {
            return s == GameStates::MISSION_INTRO || s == GameStates::COP_SCENE;
        });
        // Everything up to the start of the next round. If none began, nextRound is the end of the
        // recording and the whole of it is taken.
        const std::vector<GameStates> round(m_states.begin(), nextRound);
        const auto outcomes = std::count_if(round.begin(), round.end(), isOutcome);
        const auto investigations = std::count(round.begin(), round.end(), GameStates::INVESTIGATION_SCENE);
        // A round that only ever opened its investigation is still waiting for the verdict.
        const bool waitingForVerdict = outcomes == 0 && states().GetCurrentState() == GameStates::INVESTIGATION_SCENE;
        if (!waitingForVerdict) {
            EXPECT_EQ(outcomes, 1) << ::testing::PrintToString(round);
            EXPECT_EQ(levels().GetRoundsCompleted(), 1);
            // One progress event goes with one outcome; a second would mean that a later hand-off
            // had moved the day as well.
            EXPECT_EQ(m_progress.size(), 1u);
            EXPECT_NE(nextRound, m_states.end()) << "the next round began";
        }
        EXPECT_LE(investigations, 1) << ::testing::PrintToString(round);
        EXPECT_LE(m_ratings.size(), 1u);
        // Only a verdict leads to ROUND_COMPLETE. A round ended by a verdict therefore expects
        // one, and a lost round expects none.
        EXPECT_EQ(Count(GameStates::ROUND_COMPLETE), std::count_if(round.begin(), round.end(), [](GameStates s) {
                      return s == GameStates::LET_GO || s == GameStates::FINED || s == GameStates::ARRESTED;
                  }));
        EndSession();
    }
}

// The car hit or spiked after the investigation opened does not take the stopped driver's place.
TEST_F(SessionStateController, TheVerdictJudgesTheDriverTheInvestigationOpenedOn) {
    StartSession(1);
    states().SetMissionIntroState();
    Investigate(&m_robber);
    ASSERT_EQ(states().GetCurrentState(), GameStates::INVESTIGATION_SCENE);
    EXPECT_EQ(states().investigatedDriver(), &m_robber);
    // Replaces the car held by the game manager while the controller keeps the driver it opened
    // on. Letting this innocent driver go would rate GOOD, so the BAD rating and the robber's $-9
    // line show who was judged.
    gm().SetInteractedCar(engine::GameObject::Create("Latecomer"), &m_innocent);
    states().SetLetGoState();
    ASSERT_EQ(m_ratings.size(), 1u);
    EXPECT_EQ(m_ratings[0].rating, RatingTypes::BAD) << "letting the robber go is judged as such";
    EXPECT_EQ(gm().levelCompleteDetailsBad(), std::vector<std::string>{"Black coupe (let go)/$-9"});
}
