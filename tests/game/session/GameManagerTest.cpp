/*
 * Drives the game manager through a running session and checks its time-scale easing, tutorials,
 * portraits and resets. Tutorial requests go in through the CheckShow calls and come back as
 * events, which the fixture collects in m_shown and m_hidden; a shown tutorial also sets the
 * time-scale target to 0 with its own easing speed. Each test calls StartSession before it uses
 * the manager, and frames pass only when Seconds is called. ResetScene starts a new round, while
 * ResetGame also clears what was gathered over the level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/time/Time.h"
#include "framework/gameplay/GameProgressManager.h"
#include "game/GameplayEvents.h"
#include "tests/common/LogCapture.h"
#include "tests/game/session/SessionFixture.h"

using session_tests::SessionFixture;

class SessionGameManager : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        m_showSub = GameplayEvents::ShowFTUEEvent.Subscribe([this](FTUETypes t) { m_shown.push_back(t); });
        m_hideSub = GameplayEvents::HideFTUEEvent.Subscribe([this] { ++m_hidden; });
    }
    // The listeners capture this, so they are removed before the fixture goes away; otherwise a
    // later event would call into a destroyed object.
    void TearDown() override {
        GameplayEvents::ShowFTUEEvent.Unsubscribe(m_showSub);
        GameplayEvents::HideFTUEEvent.Unsubscribe(m_hideSub);
        SessionFixture::TearDown();
    }
    std::vector<FTUETypes> m_shown;
    int m_hidden = 0;
    int m_showSub = 0, m_hideSub = 0;
};

TEST_F(SessionGameManager, TimeScaleEasesTowardsItsTargetInRealTimeEvenWhenStopped) {
    StartSession(1);
    gm().SetGameTime(0.0f, 0.5f);
    float expected = engine::Time::timeScale();
    ASSERT_EQ(expected, 1.0f);
    for (int i = 0; i < 200; ++i) {
        Seconds(DT);
        // Each frame closes the share DT * 0.5 of the remaining gap, so the steps shrink as the
        // scale nears 0. The same step is repeated here by hand to follow the curve frame by
        // frame.
        expected += (0.0f - expected) * DT * 0.5f;
        ASSERT_NEAR(engine::Time::timeScale(), expected, 1e-5f) << "frame " << i;
    }
    EXPECT_GT(engine::Time::timeScale(), 0.0f); // an exponential approach never jumps to the target

    // At scale 0 game time stands still, yet the easing goes on.
    engine::Time::SetTimeScale(0.0f);
    // With the target equal to the current scale the easing has nothing to do, so ten frames must
    // leave both the scale and the game clock untouched.
    gm().SetGameTime(0.0f, 3.8f);
    const float gameTime = engine::Time::time();
    Seconds(10 * DT);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::Time::time(), gameTime);
    gm().SetGameTime(1.0f, 3.8f);
    Seconds(DT);
    EXPECT_NEAR(engine::Time::timeScale(), DT * 3.8f, 1e-5f);
    EXPECT_EQ(engine::Time::time(), gameTime); // the frame that started at 0 ran no game time

    // A step longer than the remaining gap lands on the target.
    gm().SetGameTime(1.0f, 1000.0f);
    Seconds(DT);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SessionGameManager, ScannerTutorialsAppearOncePerRunAndStopTheGame) {
    m_plain.showScannerFTUE = true;
    StartSession(1);
    gm().CheckShowScannerFTUE();
    EXPECT_EQ(gm().targetTimeScale(), 0.0f);
    EXPECT_EQ(gm().timeScaleLerpSpeed(), 0.5f);
    // Puts the speed back to 3.8, so that finding 0.5 again below proves that the next tutorials
    // slowed the game themselves.
    gm().SetGameTime(1.0f, 3.8f);
    gm().CheckShowScanCarFTUE();
    gm().CheckShowScannerInfinityFTUE();
    EXPECT_EQ(gm().timeScaleLerpSpeed(), 0.5f);
    // Six more requests in the same run add nothing: the list still holds the three tutorials in
    // the order of their first calls.
    for (int i = 0; i < 2; ++i) {
        gm().CheckShowScannerFTUE();
        gm().CheckShowScanCarFTUE();
        gm().CheckShowScannerInfinityFTUE();
    }
    EXPECT_EQ(m_shown, (std::vector<FTUETypes>{FTUETypes::SCAN_BUTTON, FTUETypes::SCAN_TARGET, FTUETypes::SCAN}));

    // The first touch takes SCAN down once per run; a new round offers SCAN again, but not the others.
    gm().HideScannerFTUE();
    gm().HideScannerFTUE();
    EXPECT_EQ(m_hidden, 1);
    gm().ResetScene();
    m_shown.clear();
    gm().CheckShowScannerFTUE();
    gm().CheckShowScanCarFTUE();
    gm().CheckShowScannerInfinityFTUE();
    // The new round shows SCAN again, yet this call raises no second hide event, because the hide
    // is spent for the whole run.
    gm().HideScannerFTUE();
    EXPECT_EQ(m_shown, std::vector<FTUETypes>{FTUETypes::SCAN});
    EXPECT_EQ(m_hidden, 1);
}

TEST_F(SessionGameManager, ToolTutorialsFollowTheRoundAndTheLevel) {
    struct Case {
        const char* name;
        int levelNumber;
        bool pullover, spikes;
        std::vector<FTUETypes> shown;
    };
    const Case cases[] = {
        {"nothing asked", 1, false, false, {}},
        {"pull-over", 1, true, false, {FTUETypes::PULL_OVER}},
        {"spikes off level index 2", 1, false, true, {}},
        {"spikes on level index 2", 2, false, true, {FTUETypes::SPIKES}},
        {"both", 2, true, true, {FTUETypes::PULL_OVER, FTUETypes::SPIKES}},
    };
    StartSession(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_plain.showPulloverFTUE = c.pullover;
        m_plain.showSpikesFTUE = c.spikes;
        // The override takes a level number, and UpdateLevel follows it before the round is reset.
        // PULL_OVER is expected in two of the cases, so what an earlier case showed must not block
        // a later one.
        ZBGameplay::GameProgressManager::Instance()->OverrideLevel(c.levelNumber);
        levels().UpdateLevel();
        gm().ResetScene();
        // A known target and speed for every case: they stay at 1 and 3.8 when no tutorial
        // appears, and turn to 0 and 2 when one does.
        gm().SetGameTime(1.0f, 3.8f);
        m_shown.clear();
        for (int i = 0; i < 2; ++i) {
            gm().CheckShowPulloverFTUE();
            gm().CheckShowSpikesFTUE();
        }
        EXPECT_EQ(m_shown, c.shown);
        EXPECT_EQ(gm().targetTimeScale(), c.shown.empty() ? 1.0f : 0.0f);
        EXPECT_EQ(gm().timeScaleLerpSpeed(), c.shown.empty() ? 3.8f : 2.0f);
    }
}

TEST_F(SessionGameManager, ScanHintStaysUpAfterAToolTutorial) {
    m_plain.showScannerFTUE = true;
    m_plain.showPulloverFTUE = true;
    StartSession(1);
    gm().CheckShowScannerInfinityFTUE();
    gm().CheckShowPulloverFTUE();
    // The pull-over tutorial came after the scan hint, so this touch must not raise the hide
    // event.
    gm().HideScannerFTUE();
    EXPECT_EQ(m_hidden, 0);
}

TEST_F(SessionGameManager, PortraitsAreHandedOutOnceBeforeAnyRepeats) {
    engine::Sprite a{"P/A", "A", ""}, b{"P/B", "B", ""}, c{"P/C", "C", ""};
    StartSession(1);
    EXPECT_EQ(gm().GetNextSprite(), nullptr); // no portraits authored
    m_assets.driverSprites = {&a, &b, &c};
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Three draws that fill a set of three cannot contain a repeat. The set leaves the order
        // within a cycle open, so the hand-out may be shuffled.
        std::set<const engine::Sprite*> handed;
        for (int i = 0; i < 3; ++i) {
            handed.insert(gm().GetNextSprite());
        }
        EXPECT_EQ(handed, (std::set<const engine::Sprite*>{&a, &b, &c})) << "cycle " << cycle;
    }
}

TEST_F(SessionGameManager, ResetsClearTheRoundAndTheLevel) {
    StartSession(1);
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->transform().SetPosition({4.0f, 0.0f, 12.0f});
    gm().RegisterPlayer(player);
    EXPECT_EQ(gm().GetPlayerPosition(), engine::Vector3(4.0f, 0.0f, 12.0f));

    gm().SetInteractedCar(engine::GameObject::Create("Car"), &m_speeder);
    gm().IncrementMoneyEarned(7);
    gm().AddLevelCompleteDetailsGood("A (fined)/$7");
    gm().AddLevelCompleteDetailsBad("B (escaped)/$0");
    // Progress is raised first so that the zero after ResetGame means something. ResetScene drops
    // the car but keeps the money and the detail lines, which belong to the level.
    levels().IncrementProgress(0.5f);
    testing_common::LogCapture log;
    gm().ResetScene();
    // The round reset calls the player component of the wired object; an object without one is reported.
    EXPECT_TRUE(log.Has("GameManager: Player has no Player to call Setup"));
    gm().m_player = nullptr;
    EXPECT_EQ(gm().GetInteractedCar(), nullptr);
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 7);
    EXPECT_EQ(gm().levelCompleteDetailsGood().size(), 1u);

    gm().ResetGame();
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 0);
    EXPECT_TRUE(gm().levelCompleteDetailsGood().empty());
    EXPECT_TRUE(gm().levelCompleteDetailsBad().empty());
    EXPECT_EQ(levels().GetProgress(), 0.0f);
}
