// Experience levels from a level table, the manager's events and saves, and run scores per placement,
// on the real boot scene.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Experience/ExpData.h"
#include "framework/gameplay/Experience/Experience.h"
#include "framework/gameplay/Experience/ExperienceManager.h"
#include "framework/gameplay/Experience/ScoreManager.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/gameplay/ProgressionBoot.h"

using ZBGameplay::ExpData;
using ZBGameplay::Experience;
using ZBGameplay::ExperienceManager;
using ZBGameplay::ScoreManager;

namespace {

// Turns {xp, reward} pairs into table rows, row i belonging to level i: its xp is what it takes to
// leave that level and its reward is the one reported for that level.
ExpData Table(std::vector<std::pair<int, int>> levels) {
    ExpData data;
    for (const auto& [xp, reward] : levels) {
        data.levelData.push_back({xp, reward});
    }
    return data;
}

// Components hold a pointer to their level table, so m_table is a member of the fixture and lives
// through the whole test body.
class GameplayExperience : public progression_test::ProgressionBoot {
protected:
    // Stores the address of the table rather than a copy, so the caller must keep the table alive
    // while the Experience is in use. Init runs last because it starts the state from the table
    // and mode set just before it.
    Experience& Make(const ExpData& table, bool accumulative = true) {
        engine::GameObject* object = engine::GameObject::Create("XP");
        Experience* xp = object->AddComponent<Experience>();
        xp->m_xpData = &table;
        xp->m_accumulativeXP = accumulative;
        xp->Init(0, 0);
        return *xp;
    }
    // A saving manager with its Experience on one object, as authored.
    ExperienceManager& Manager(const ExpData& table) {
        engine::GameObject* object = engine::GameObject::Create("Experience");
        // The object stays inactive while it is put together, so the save flag, the table and the
        // second component are all in place before activation. Instance() is dereferenced only
        // after that.
        object->SetActive(false);
        object->AddComponent<ExperienceManager>()->m_saveBetweenBoots = true;
        object->AddComponent<Experience>()->m_xpData = &table;
        object->SetActive(true);
        return *ExperienceManager::Instance();
    }

    ExpData m_table = Table({{100, 0}, {250, 10}, {500, 20}});
};

} // namespace

TEST_F(GameplayExperience, AccumulativeThresholdsAreTotals) {
    Experience& xp = Make(m_table);
    // Starts 10 XP short of the first threshold. Giving 20 makes 110, which passes 100, and the
    // total is kept: the bar then reads (110 - 100) / (250 - 100).
    xp.Init(0, 90);
    EXPECT_TRUE(xp.GiveXP(20));
    EXPECT_EQ(xp.Level(), 1);
    EXPECT_EQ(xp.LastXPTarget(), 100);
    EXPECT_EQ(xp.CurrentXPTarget(), 250);
    EXPECT_EQ(xp.CurrentXP(), 110);
    EXPECT_FLOAT_EQ(xp.CurrentXPNormalized(), 10.0f / 150.0f);
    EXPECT_EQ(xp.GetReward(99), 10); // the current level's reward, whatever the argument
}

TEST_F(GameplayExperience, NonAccumulativeKeepsTheOverflow) {
    const ExpData table = Table({{100, 0}, {150, 0}});
    Experience& xp = Make(table, false);
    // Without accumulation a level's cost is taken off when it is left: 130 - 100 leaves 30,
    // measured against the 150 of level 1 alone.
    EXPECT_TRUE(xp.GiveXP(130));
    EXPECT_EQ(xp.Level(), 1);
    EXPECT_EQ(xp.CurrentXP(), 30);
    EXPECT_FLOAT_EQ(xp.CurrentXPNormalized(), 30.0f / 150.0f);
}

TEST_F(GameplayExperience, OneGiveRaisesOneLevelAtMost) {
    Experience& xp = Make(m_table);
    // 1000 is beyond all three thresholds, yet one call moves up a single level. The total stays
    // at 1000, so even a gift of 0 finds 250 already passed and moves up again.
    EXPECT_TRUE(xp.GiveXP(1000));
    EXPECT_EQ(xp.Level(), 1);
    EXPECT_TRUE(xp.GiveXP(0)); // the rest counts towards the next call
    EXPECT_EQ(xp.Level(), 2);
}

TEST_F(GameplayExperience, TheTopLevelStopsLevellingAndTheBarReadsFull) {
    Experience& xp = Make(m_table);
    // Level 2 is the last row, so passing its 500 has nowhere to lead. 300 + 5000 is still counted
    // in full, and the fill is held at 1 although (5300 - 250) / 250 is about 20.
    xp.Init(2, 300);
    EXPECT_FALSE(xp.GiveXP(5000));
    EXPECT_EQ(xp.Level(), 2);
    EXPECT_EQ(xp.CurrentXP(), 5300);
    EXPECT_FLOAT_EQ(xp.CurrentXPNormalized(), 1.0f);
    // Experience stops at the 32-bit limit instead of wrapping below zero.
    EXPECT_FALSE(xp.GiveXP(std::numeric_limits<int>::max()));
    EXPECT_EQ(xp.CurrentXP(), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(xp.CurrentXPNormalized(), 1.0f);
}

TEST_F(GameplayExperience, TablesThatCannotAnswerNeverDivideByZero) {
    testing_common::LogCapture log;
    // A level saved before the table was shortened is read as its top level.
    Experience& shortened = Make(m_table);
    // The table has levels 0 to 2, so 7 becomes 2. The capture began before Make, so the single
    // warning also shows that the ordinary Init(0, 0) logs none.
    shortened.Init(7, 40);
    EXPECT_EQ(shortened.Level(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // An empty table never levels up; the bar reads full.
    const ExpData empty;
    Experience& none = Make(empty);
    EXPECT_FALSE(none.GiveXP(50));
    EXPECT_EQ(none.Level(), 0);
    EXPECT_FLOAT_EQ(none.CurrentXPNormalized(), 1.0f);
    // With no rows there is no reward to look up, and the answer is 0.
    EXPECT_EQ(none.GetReward(0), 0);
    // A threshold of 0 is a full bar, not a division by zero.
    const ExpData zero = Table({{0, 0}, {10, 0}});
    Experience& flat = Make(zero, false);
    EXPECT_FLOAT_EQ(flat.CurrentXPNormalized(), 1.0f);
    // In accumulative mode 0 XP already meets a threshold of 0, but Init does not level up by
    // itself; it takes a GiveXP call, even one of 0.
    Experience& rising = Make(zero, true);
    EXPECT_TRUE(rising.GiveXP(0));
    EXPECT_EQ(rising.Level(), 1);
}

TEST_F(GameplayExperience, TheManagerAnnouncesLevelUpThenTheFillAndSavesBoth) {
    std::vector<std::string> events;
    // Subscribed before the manager exists, so an event raised while it starts would show up first
    // in the list. Both handlers capture the local vector by reference and must be removed before
    // it goes out of scope.
    const int a = ExperienceManager::LevelUp.Subscribe([&events](int level, int reward) {
        events.push_back("level " + std::to_string(level) + " reward " + std::to_string(reward));
    });
    // The fill is recorded in whole thousandths to keep float text out of the comparison: 40 / 100
    // gives 400, and (120 - 100) / 150 gives 133.
    const int b = ExperienceManager::XPChanged.Subscribe(
        [&events](float fill) { events.push_back("fill " + std::to_string(static_cast<int>(fill * 1000.0f))); });
    ExperienceManager& m = Manager(m_table);
    m.GiveXP(40);
    m.GiveXP(80);
    // The second gift crosses 100, so the level event comes before the fill, and the fill is
    // already measured within the new level. The reward of 10 belongs to level 1, the level
    // reached.
    EXPECT_EQ(events, (std::vector<std::string>{"fill 400", "level 1 reward 10", "fill 133"}));
    EXPECT_EQ(ZBCore::Zorbel::GetInt("current_level", -1), 1);
    EXPECT_EQ(ZBCore::Zorbel::GetInt("current_xp", -1), 120);
    ExperienceManager::LevelUp.Unsubscribe(a);
    ExperienceManager::XPChanged.Unsubscribe(b);

    Restart();
    // Built anew after the restart, so the level and XP checked here come from the saved values.
    // MaxLevel is the number of rows, 3, and not the highest level index, 2.
    ExperienceManager& again = Manager(m_table);
    EXPECT_EQ(again.Level(), 1);
    EXPECT_EQ(again.CurrentXP(), 120);
    EXPECT_EQ(again.MaxLevel(), 3);
}

using GameplayScore = progression_test::ProgressionBoot;

TEST_F(GameplayScore, EndingARunKeepsTheBestsAndStartsAgainFromZero) {
    ScoreManager& s = *ScoreManager::Instance();
    std::vector<int> changes;
    // Handlers receive the new score and not the amount added: 30, then 30 + 20 = 50.
    const int sub = ScoreManager::ScoreChanged.Subscribe([&changes](int v) { changes.push_back(v); });
    s.AddScore(30);
    s.AddScore(20);
    s.SetScore(50); // no change, no event
    EXPECT_EQ(changes, (std::vector<int>{30, 50}));
    // Ends the run: the score is weighed against both bests and then goes back to 0.
    s.UpdateScores();
    EXPECT_EQ(s.Score(), 0);
    EXPECT_EQ(s.BestScore(), 50);
    EXPECT_EQ(s.BestSessionScore(), 50);
    EXPECT_EQ(changes.size(), 2u); // the reset to 0 is silent

    // A run equal to the best changes nothing.
    s.SetScore(50);
    s.UpdateScores();
    EXPECT_EQ(s.BestScore(), 50);
    EXPECT_EQ(s.Score(), 0);
    ScoreManager::ScoreChanged.Unsubscribe(sub);

    // Written out first, because the next check reads the stored data and not the manager. The odd
    // spelling has to stay, or bests already stored under it would no longer be found.
    ZBCore::Zorbel::Save();
    // The default placement's saved key is spelt as stored files have it.
    EXPECT_EQ(StoredGameplay().value("best_scoreDetaulf", -1), 50);
}

TEST_F(GameplayScore, PlacementsKeepTheirOwnBestsAndOnlyAChangeAnnouncesItself) {
    ScoreManager& s = *ScoreManager::Instance();
    int changed = 0;
    const int sub = ScoreManager::PlacementChanged.Subscribe([&changed] { ++changed; });
    // The default placement is already the current one, so choosing it again raises no event.
    s.ChangePlacement(ScoreManager::DEFAULT);
    EXPECT_EQ(changed, 0);
    s.SetScore(70);
    s.UpdateScores();
    s.AddScore(15);
    // The 15 points of the unfinished run are dropped by the switch, and the best now shown is
    // that of Night, which has none yet.
    s.ChangePlacement("Night");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(s.Score(), 0);
    EXPECT_EQ(s.BestScore(), 0);
    s.SetScore(40);
    s.UpdateScores();
    // Without an argument the current placement is meant, here Night.
    EXPECT_EQ(s.GetBestScore(), 40);
    EXPECT_EQ(s.GetBestScore("Night"), 40);
    EXPECT_EQ(s.GetBestScore(ScoreManager::DEFAULT), 70);
    s.ChangePlacement(ScoreManager::DEFAULT);
    // The session best is also kept per placement: 70 comes back, untouched by the 40 scored in
    // Night.
    EXPECT_EQ(s.BestSessionScore(), 70);
    ScoreManager::PlacementChanged.Unsubscribe(sub);
}

TEST_F(GameplayScore, TheBestScoreSurvivesARestartAndTheSessionBestDoesNot) {
    ScoreManager::Instance()->SetScore(90);
    ScoreManager::Instance()->UpdateScores();
    Restart();
    // Instance() is asked for again after Restart, instead of keeping a reference across it.
    ScoreManager& s = *ScoreManager::Instance();
    EXPECT_EQ(s.BestScore(), 90);
    EXPECT_EQ(s.BestSessionScore(), 0);
}
