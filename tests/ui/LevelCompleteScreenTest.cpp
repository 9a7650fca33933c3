// The level summary: at most four good lines, bad lines filling up to three lines in all, each line
// split into its description and signed money, the money earned, the stars and the tally of the day;
// the page animates in on real time; its button loads the next level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "framework/gameplay/GameProgressManager.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/GameScreenManager.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/LvlCompleteScreenDisplayTab.h"
#include "ui/StartScreen.h"

using ui_tests::ScreensFixture;

// Good lines are capped at four; bad ones get what is left of three after the good lines shown.
// With 2 good and 5 bad, 3 - 2 = 1 bad line shows; with 5 good, 4 show and no place is left for
// bad ones.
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

// Runs the page in a started session and reads it back from the object tree. The helpers look the
// current screen up on each call, so they follow a screen change; the money, tally and star
// readers require the level summary to be up.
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
            // Destroyed or switched-off children can still sit under the parent, and the player
            // does not see them.
            if (child.isDestroyed() || !child.activeSelf()) {
                continue;
            }
            auto* tab = child.GetComponent<LvlCompleteScreenDisplayTab>();
            EXPECT_NE(tab, nullptr);
            // Whether a line counts as good is told from its object's name, so renaming the line
            // objects changes what the tests compare.
            lines.push_back(
                {child.name().find("Good") != std::string::npos, tab->DetailsText()->text(), tab->MoneyText()->text()});
        }
        return lines;
    }
    std::string Money() { return InScreen("Card/Footer/Earned/Text")->GetComponent<engine::Text>()->text(); }
    std::string Tally() { return InScreen("Card/Footer/Tally")->GetComponent<engine::Text>()->text(); }
    // Null when some other screen is current, which FinishShow uses to stop early.
    LevelCompleteScreen* Report() {
        return dynamic_cast<LevelCompleteScreen*>(ZBUserInterface::ScreenManager::Instance()->GetCurrentScreen());
    }
    // Steps until the page's show has played (real time, like the page).
    void FinishShow() {
        // The cap makes a show that never ends fail the asserts below instead of hanging the run.
        // A failed assert leaves this helper, not the test that called it.
        for (int i = 0; i < 200 && Report() != nullptr && !Report()->finishedShow(); ++i) {
            Seconds(DT);
        }
        ASSERT_NE(Report(), nullptr);
        ASSERT_TRUE(Report()->finishedShow());
    }
    // Gold stars showing, left to right.
    int GoldStars() {
        int gold = 0;
        for (const auto& star : Report()->m_stars) {
            gold += star->activeSelf() ? 1 : 0;
        }
        return gold;
    }
};

TEST_F(UILevelCompleteScreen, FiveGoodAndTwoBadShowFourGoodLines) {
    StartAtStartScreen(1);
    for (int i = 1; i <= 5; ++i) {
        // The slash parts the description from the money: for i = 1 the record "Car 1 (fined)/$10"
        // is shown as "Car 1 (fined)" and "+$10".
        gm().AddLevelCompleteDetailsGood("Car " + std::to_string(i) + " (fined)/$" + std::to_string(10 * i));
    }
    gm().AddLevelCompleteDetailsBad("Red van (let go)/$-6");
    gm().AddLevelCompleteDetailsBad("Grey taxi (escaped)/$0");
    // The total is entered apart from the lines. It matches all seven records, hidden ones
    // included: 10 + 20 + 30 + 40 + 50 - 6 + 0 = 144.
    gm().IncrementMoneyEarned(144);
    ASSERT_NE(GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false), nullptr);
    EXPECT_EQ(Shown(), (std::vector<Line>{{true, "Car 1 (fined)", "+$10"},
                                          {true, "Car 2 (fined)", "+$20"},
                                          {true, "Car 3 (fined)", "+$30"},
                                          {true, "Car 4 (fined)", "+$40"}}));
    FinishShow();
    EXPECT_EQ(Money(), "+$144");
    // The two bad outcomes the lines leave out still count: in the tally and in the stars.
    EXPECT_NE(Tally().find("5 good"), std::string::npos) << Tally();
    EXPECT_NE(Tally().find("2 bad"), std::string::npos) << Tally();
    EXPECT_EQ(Report()->stars(), 1);
    EXPECT_EQ(GoldStars(), 1);
}

TEST_F(UILevelCompleteScreen, OneGoodAndFiveBadShowOneGoodAndTwoBad) {
    StartAtStartScreen(1);
    gm().AddLevelCompleteDetailsGood("Blue sedan (let go)/$10");
    for (int i = 1; i <= 5; ++i) {
        gm().AddLevelCompleteDetailsBad("Bad " + std::to_string(i) + " (crashed into)/$0");
    }
    // One good line leaves 3 - 1 = 2 places for bad ones, so this sixth bad record must stay off
    // the page without disturbing the lines before it.
    gm().AddLevelCompleteDetailsBad("no slash at all");
    ASSERT_NE(GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false), nullptr);
    EXPECT_EQ(Shown(), (std::vector<Line>{{true, "Blue sedan (let go)", "+$10"},
                                          {false, "Bad 1 (crashed into)", "$0"},
                                          {false, "Bad 2 (crashed into)", "$0"}}));
    FinishShow();
    // No money was entered, so the total is an unsigned zero although the good line shows +$10:
    // the page does not add up its lines.
    EXPECT_EQ(Money(), "$0");
}

TEST_F(UILevelCompleteScreen, ALossIsWrittenWithTheMinusSignAndTheMoneyCountsUpFromNothing) {
    StartAtStartScreen(1);
    gm().AddLevelCompleteDetailsGood("Orange hatchback (fined)/$25");
    gm().AddLevelCompleteDetailsBad("Green pickup (fined)/$-10");
    gm().IncrementMoneyEarned(15);
    ASSERT_NE(GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false), nullptr);
    // The record has a plain hyphen after the dollar sign; the page puts a true minus sign,
    // written here as its UTF-8 bytes, in front of it.
    EXPECT_EQ(Shown(), (std::vector<Line>{{true, "Orange hatchback (fined)", "+$25"},
                                          {false, "Green pickup (fined)", "\xE2\x88\x92$10"}}));
    // The show starts from nothing: the card, the stars and the button pop in; the money counts up.
    Seconds(DT);
    EXPECT_EQ(Money(), "$0");
    EXPECT_EQ(GoldStars(), 0);
    EXPECT_LT(Report()->m_continueButton->transform().localScale().x, 0.01f);
    std::vector<std::string> shown;
    for (int i = 0; i < 200 && !Report()->finishedShow(); ++i) {
        Seconds(DT);
        // A figure is kept when it differs from the one before, so the list's size counts the
        // changes and its last entry is the final figure.
        if (shown.empty() || shown.back() != Money()) {
            shown.push_back(Money());
        }
    }
    ASSERT_TRUE(Report()->finishedShow());
    EXPECT_GT(shown.size(), 3u) << "the figure counts through values on its way";
    EXPECT_EQ(shown.back(), "+$15");
    EXPECT_EQ(GoldStars(), 2) << "one wrong call costs one star";
    EXPECT_NEAR(Report()->m_continueButton->transform().localScale().x, 1.0f, 1e-4f);
    // The card fits its two lines: no gap under them.
    auto* card = InScreen("Card")->GetComponent<engine::RectTransform>();
    auto* footer = InScreen("Card/Footer")->GetComponent<engine::RectTransform>();
    const float linesBottom =
        LevelCompleteScreen::LINES_TOP + 2 * LevelCompleteScreen::LINE_HEIGHT + LevelCompleteScreen::LINE_SPACING;
    // The anchored y runs negative going down, so it is negated to compare with a distance from
    // the top. Two lines have one spacing between them, hence the single LINE_SPACING above.
    EXPECT_NEAR(-footer->m_anchoredPosition.y, linesBottom + LevelCompleteScreen::FOOTER_GAP, 1e-3f);
    EXPECT_LT(card->m_sizeDelta.y, 1420.0f) << "shorter than a four-line card";
}

TEST_F(UILevelCompleteScreen, ALineWithoutMoneyShowsAnEmptyAmount) {
    StartAtStartScreen(1);
    gm().AddLevelCompleteDetailsBad("Mission Failed");
    ASSERT_NE(GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false), nullptr);
    EXPECT_EQ(Shown(), (std::vector<Line>{{false, "Mission Failed", ""}}));
}

// Follows the path of play instead of replacing the screen by hand: details and money go in before
// IncrementRound, after which the summary is already the current screen.
TEST_F(UILevelCompleteScreen, AFullLevelShowsTheSummaryAndContinueLoadsTheNextDay) {
    StartAtStartScreen(1);
    levels().IncrementProgress(1.0f);
    gm().AddLevelCompleteDetailsGood("Red van (fined)/$12");
    gm().IncrementMoneyEarned(12);
    levels().IncrementRound();
    auto* screen = dynamic_cast<LevelCompleteScreen*>(ZBUserInterface::ScreenManager::Instance()->GetCurrentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(states().GetCurrentState(), GameStates::LEVEL_COMPLETE);
    EXPECT_EQ(Shown(), (std::vector<Line>{{true, "Red van (fined)", "+$12"}}));

    // Called directly in place of the button; the steps after it give level 2 time to come up with
    // its road and start screen.
    screen->ResetGame();
    Seconds(4 * DT);
    EXPECT_EQ(m_levelCompleteEvents, 1);
    EXPECT_EQ(ZBGameplay::GameProgressManager::CurrentLevel(), 2);
    EXPECT_NE(Road("Road2"), nullptr);
    EXPECT_NE(dynamic_cast<StartScreen*>(ZBUserInterface::ScreenManager::Instance()->GetCurrentScreen()), nullptr);
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 0);
}
