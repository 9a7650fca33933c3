// The level summary: at most four good lines, bad lines filling up to three lines in all, each line
// split into its description and money, and the money earned; its button loads the next level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "framework/gameplay/GameProgressManager.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/GameScreenManager.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/LvlCompleteScreenDisplayTab.h"
#include "ui/StartScreen.h"

using ui_tests::ScreensFixture;

TEST(UILevelCompleteRules, AtMostFourGoodLinesAndBadLinesFillUpToThree) {
    struct Case {
        int good, bad, shownGood, shownBad;
    };
    for (const Case& c : std::vector<Case>{{5, 2, 4, 0},
                                           {4, 4, 4, 0},
                                           {3, 3, 3, 0},
                                           {2, 1, 2, 1},
                                           {2, 5, 2, 1},
                                           {1, 5, 1, 2},
                                           {0, 5, 0, 3},
                                           {0, 0, 0, 0}}) {
        EXPECT_EQ(LevelCompleteScreen::GoodLinesShown(c.good), c.shownGood) << c.good << " good, " << c.bad << " bad";
        EXPECT_EQ(LevelCompleteScreen::BadLinesShown(c.good, c.bad), c.shownBad)
            << c.good << " good, " << c.bad << " bad";
    }
}

class UILevelCompleteScreen : public ScreensFixture {
protected:
    struct Line {
        bool good;
        std::string details, money;
        bool operator==(const Line&) const = default;
    };
    // The summary lines as shown, in order.
    std::vector<Line> Shown() {
        std::vector<Line> lines;
        engine::GameObject* parent = InScreen("Card/Lines");
        EXPECT_NE(parent, nullptr);
        if (parent == nullptr) {
            return lines;
        }
        for (int i = 0; i < parent->transform().childCount(); ++i) {
            engine::GameObject& child = parent->transform().GetChild(i)->gameObject();
            if (child.isDestroyed() || !child.activeSelf()) {
                continue;
            }
            auto* tab = child.GetComponent<LvlCompleteScreenDisplayTab>();
            EXPECT_NE(tab, nullptr);
            lines.push_back(
                {child.name().find("Good") != std::string::npos, tab->DetailsText()->text(), tab->MoneyText()->text()});
        }
        return lines;
    }
    std::string Money() { return InScreen("Card/Earned/Text")->GetComponent<engine::Text>()->text(); }
};

TEST_F(UILevelCompleteScreen, FiveGoodAndTwoBadShowFourGoodLines) {
    StartAtStartScreen(1);
    for (int i = 1; i <= 5; ++i) {
        gm().AddLevelCompleteDetailsGood("Car " + std::to_string(i) + " (fined)/$" + std::to_string(10 * i));
    }
    gm().AddLevelCompleteDetailsBad("Red van (let go)/$-6");
    gm().AddLevelCompleteDetailsBad("Grey taxi (escaped)/$0");
    gm().IncrementMoneyEarned(144);
    ASSERT_NE(GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false), nullptr);
    EXPECT_EQ(Shown(), (std::vector<Line>{{true, "Car 1 (fined)", "$10"},
                                          {true, "Car 2 (fined)", "$20"},
                                          {true, "Car 3 (fined)", "$30"},
                                          {true, "Car 4 (fined)", "$40"}}));
    EXPECT_EQ(Money(), "$144");
}

TEST_F(UILevelCompleteScreen, OneGoodAndFiveBadShowOneGoodAndTwoBad) {
    StartAtStartScreen(1);
    gm().AddLevelCompleteDetailsGood("Blue sedan (let go)/$10");
    for (int i = 1; i <= 5; ++i) {
        gm().AddLevelCompleteDetailsBad("Bad " + std::to_string(i) + " (crashed into)/$0");
    }
    gm().AddLevelCompleteDetailsBad("no slash at all");
    ASSERT_NE(GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false), nullptr);
    EXPECT_EQ(Shown(), (std::vector<Line>{{true, "Blue sedan (let go)", "$10"},
                                          {false, "Bad 1 (crashed into)", "$0"},
                                          {false, "Bad 2 (crashed into)", "$0"}}));
    EXPECT_EQ(Money(), "$0");
}

TEST_F(UILevelCompleteScreen, ALineWithoutMoneyShowsAnEmptyAmount) {
    StartAtStartScreen(1);
    gm().AddLevelCompleteDetailsBad("Mission Failed");
    ASSERT_NE(GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false), nullptr);
    EXPECT_EQ(Shown(), (std::vector<Line>{{false, "Mission Failed", ""}}));
}

TEST_F(UILevelCompleteScreen, AFullLevelShowsTheSummaryAndContinueLoadsTheNextDay) {
    StartAtStartScreen(1);
    levels().IncrementProgress(1.0f);
    gm().AddLevelCompleteDetailsGood("Red van (fined)/$12");
    gm().IncrementMoneyEarned(12);
    levels().IncrementRound();
    auto* screen = dynamic_cast<LevelCompleteScreen*>(ZBUserInterface::ScreenManager::Instance()->GetCurrentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(states().GetCurrentState(), GameStates::LEVEL_COMPLETE);
    EXPECT_EQ(Shown(), (std::vector<Line>{{true, "Red van (fined)", "$12"}}));

    screen->ResetGame();
    Seconds(4 * DT);
    EXPECT_EQ(m_levelCompleteEvents, 1);
    EXPECT_EQ(ZBGameplay::GameProgressManager::CurrentLevel(), 2);
    EXPECT_NE(Road("Road2"), nullptr);
    EXPECT_NE(dynamic_cast<StartScreen*>(ZBUserInterface::ScreenManager::Instance()->GetCurrentScreen()), nullptr);
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 0);
}
