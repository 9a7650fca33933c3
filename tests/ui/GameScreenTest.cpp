// The game screen on its real template: the tool-button rules of the first levels, the weekday, the
// round intro that starts a mission round, the panels, the escaped-car notice and the buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "game/GameplayEvents.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestWorld.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/GameScreenManager.h"
#include "ui/StartScreen.h"

using ui_tests::ScreensFixture;

namespace {

// Drives the game screen through the session fixture and reads back what a player would see:
// button and panel alpha, label texts, active objects and the current state. The tests set up
// round data first, then start a level, then let simulated time pass or send gameplay events,
// because the screen reacts to both. Entries into a state are counted as well as the state itself,
// so that a second start of the same round shows up. The last test needs no session and checks the
// screen manager alone, in a world without a root canvas.
struct ToolState {
    float alpha;
    bool interactable;
    bool operator==(const ToolState&) const = default;
};

// A usable tool is fully opaque; a locked one is dimmed and not interactable. Comparison is exact
// on both fields, so a half-faded button matches neither.
constexpr ToolState ON{1.0f, true};
constexpr ToolState DIM{GameScreen::DIMMED_ALPHA, false};

std::string Describe(const ToolState& s) {
    return "alpha " + std::to_string(s.alpha) + (s.interactable ? " usable" : " locked");
}

} // namespace

class UIGameScreen : public ScreensFixture {
protected:
    // Reads a tool button's state from its canvas group. A missing group is recorded as a failure
    // and gives a zero state, so the test goes on instead of dereferencing null. The raycast flag
    // has to agree with the interactable flag in whichever state the button is.
    ToolState Tool(const char* name) {
        engine::CanvasGroup* group = GroupAt(std::string("CopScene/") + name);
        EXPECT_NE(group, nullptr) << name;
        if (group == nullptr) {
            return {};
        }
        EXPECT_EQ(group->blocksRaycasts(), group->interactable()) << name;
        return {group->alpha(), group->interactable()};
    }
    std::string Text(const std::string& path) {
        engine::GameObject* object = InScreen(path);
        engine::Text* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : "<none>";
    }
    // Returns -1 for a missing panel, a value no alpha expectation here uses, so a wrong path
    // cannot pass as a hidden panel.
    float PanelAlpha(const char* name) {
        engine::CanvasGroup* group = GroupAt(name);
        return group != nullptr ? group->alpha() : -1.0f;
    }
};

TEST_F(UIGameScreen, ToolButtonsFollowTheTutorialRulesOfTheLevelIndex) {
    // One row is a level index, the tutorial flags of its round, and the state expected of each of
    // the three buttons.
    struct Case {
        int level;
        bool scanner, pullOver, spikes;
        ToolState scan, pull, spike;
    };
    const std::vector<Case> cases = {
        {0, true, false, false, ON, DIM, DIM},  // the first round teaches the scanner
        {0, false, true, false, DIM, DIM, DIM}, // waiting for the pull-over tutorial
        {0, false, false, false, ON, ON, DIM},  // no spikes on the first day
        {1, true, false, false, ON, ON, DIM},   // only levels 0 and 2 follow the round's tutorials
        {1, false, false, false, ON, ON, DIM},
        {2, false, false, true, DIM, DIM, DIM}, // waiting for the spike tutorial
        {2, true, false, false, ON, DIM, DIM},
        {2, false, false, false, ON, ON, ON},
        {3, true, true, true, ON, ON, ON}, // from the fourth day on, every tool
        {5, false, false, false, ON, ON, ON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " scanner " + std::to_string(c.scanner) + " pull-over " +
                     std::to_string(c.pullOver) + " spikes " + std::to_string(c.spikes));
        // Six levels are needed because the table goes up to index 5. Each row writes all three
        // flags before the level starts, so nothing carries over from the row before.
        UseRulesLevels(6);
        m_rulesRound.showScannerFTUE = c.scanner;
        m_rulesRound.showPulloverFTUE = c.pullOver;
        m_rulesRound.showSpikesFTUE = c.spikes;
        ASSERT_NE(StartPlaying(c.level), nullptr);
        EXPECT_EQ(Tool("ScanButton"), c.scan) << Describe(Tool("ScanButton"));
        EXPECT_EQ(Tool("PullOverButton"), c.pull) << Describe(Tool("PullOverButton"));
        EXPECT_EQ(Tool("SpikesButton"), c.spike) << Describe(Tool("SpikesButton"));
        EndSession();
    }
}

// Level index 2 with the spike flag starts with every tool locked. The check call then unlocks the
// spikes and shows their hint, while the other two stay dimmed.
TEST_F(UIGameScreen, TheSpikeTutorialLiftsOnlyTheSpikesButton) {
    UseRulesLevels(3);
    m_rulesRound.showSpikesFTUE = true;
    ASSERT_NE(StartPlaying(2), nullptr);
    ASSERT_EQ(Tool("SpikesButton"), DIM);
    gm().CheckShowSpikesFTUE();
    EXPECT_EQ(Tool("SpikesButton"), ON);
    EXPECT_EQ(Tool("PullOverButton"), DIM);
    EXPECT_EQ(Tool("ScanButton"), DIM);
    EXPECT_TRUE(InScreen("Hints/SpikesHint")->activeSelf());
}

TEST_F(UIGameScreen, TheWeekdayCountsFinishedRoundsFromMonday) {
    // The weekday wraps after seven rounds: 6 is still Sunday, 7 is Monday again and 8 is Tuesday.
    const std::vector<std::pair<int, GameScreen::Days>> days = {
        {0, GameScreen::Days::MON}, {6, GameScreen::Days::SUN}, {7, GameScreen::Days::MON}, {8, GameScreen::Days::TUE}};
    for (const auto& [rounds, day] : days) {
        EXPECT_EQ(GameScreen::DayOfRound(rounds), day) << rounds;
    }

    UseRulesLevels(2);
    StartAtStartScreen(1);
    // Two separate counters meet here. The day number is the level index plus one, so index 1
    // reads 2, while the weekday comes from finished rounds, and with none finished it is Monday.
    EXPECT_EQ(Text("DayCard/DayText"), "Day: 2");
    EXPECT_EQ(Text("DayCard/WeekdayPill/Text"), "MON");
    // The round is started through the start screen itself, so the cast also proves that this
    // screen is the current one.
    auto* start = dynamic_cast<StartScreen*>(ZBUserInterface::ScreenManager::Instance()->GetCurrentScreen());
    ASSERT_NE(start, nullptr);
    start->StartGame();
    Seconds(DT);
    EXPECT_EQ(Text("TopBar/DayText"), "Day: 2");
    EXPECT_EQ(Text("TopBar/DatePill/Text"), "MON");
    // Eight finished rounds are one full week and one day, which moves the pill from MON to TUE.
    // The count is asserted in every pass, so a round that fails to register stops the test there.
    for (int round = 1; round <= 8; ++round) {
        levels().IncrementRound(); // progress stays below full: the next round loads
        Seconds(4 * DT);
        ASSERT_EQ(levels().GetRoundsCompleted(), round);
    }
    EXPECT_EQ(Text("TopBar/DatePill/Text"), "TUE");
}

TEST_F(UIGameScreen, TheIntroAnimationsEventStartsAMissionRound) {
    m_chase.missionText = "Catch the getaway car!";
    // The chase comes first and the plain round second, so one session covers both the mission
    // intro and the patrol that follows it.
    m_rulesLevel.rounds = {&m_chaseRound, &m_rulesRound};
    UseRulesLevels(2);
    GameScreen* screen = StartPlaying(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(states().GetCurrentState(), GameStates::MISSION_INTRO);
    EXPECT_TRUE(InScreen("Operator")->activeSelf());
    EXPECT_EQ(Text("Operator/Message"), "Catch the getaway car!");
    EXPECT_EQ(InScreen("TopBar/RadioDisc/Radio")->GetComponent<engine::Image>()->color(), screen->m_missionRadioColour);

    // Half a second in, the intro still holds the state; by 1.1 seconds in total the animation's
    // event must have moved it on to the patrol.
    Seconds(0.5f);
    EXPECT_EQ(states().GetCurrentState(), GameStates::MISSION_INTRO); // the operator is still talking
    Seconds(0.6f);
    EXPECT_EQ(states().GetCurrentState(), GameStates::COP_SCENE);
    EXPECT_EQ(Count(GameStates::COP_SCENE), 1);

    // A plain round: "In" plays on every mission intro only, and its event leaves a patrol alone.
    m_rulesRound.targetCars.clear();
    levels().IncrementRound();
    Seconds(4 * DT);
    ASSERT_EQ(levels().GetCurrentRoundData(), &m_rulesRound);
    // The second entry comes from loading the plain round, before the handler is called by hand
    // below. That call must leave the count at 2.
    EXPECT_EQ(Count(GameStates::COP_SCENE), 2);
    EXPECT_FALSE(InScreen("Operator")->activeSelf()); // the chase's message does not linger
    screen->Anim_GameStart();
    EXPECT_EQ(Count(GameStates::COP_SCENE), 2);
}

TEST_F(UIGameScreen, APlainRoundStartsPatrollingAtOnce) {
    UseRulesLevels(2);
    ASSERT_NE(StartPlaying(1), nullptr);
    EXPECT_EQ(states().GetCurrentState(), GameStates::COP_SCENE);
    // Longer than the 1.1 seconds in which the mission test sees the event arrive, so a repeated
    // start would have been counted by now.
    Seconds(1.5f); // the screen's own intro plays through without a second start
    EXPECT_EQ(Count(GameStates::COP_SCENE), 1);
    EXPECT_EQ(Count(GameStates::MISSION_INTRO), 0);
}

TEST_F(UIGameScreen, TargetRoundsShowTheOperatorWithTheCarsPhoto) {
    engine::Sprite photo{"Sprites/TargetCars/TargetCar02", "TargetCar02", ""};
    m_target.operatorText = "Look out for a blue sedan";
    m_target.targetCarImage = &photo;
    m_rulesLevel.rounds = {&m_target};
    UseRulesLevels(2);
    GameScreen* screen = StartPlaying(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text("Operator/Message"), "Look out for a blue sedan");
    EXPECT_EQ(screen->m_operatorSprite->sprite(), &photo);
    // A target round shows the operator too, but keeps the radio in its no-mission colour, unlike
    // the chase round.
    EXPECT_EQ(InScreen("TopBar/RadioDisc/Radio")->GetComponent<engine::Image>()->color(),
              screen->m_noMissionRadioColour);

    // A chase starting mid-round replaces the operator's text, with the car description placed at
    // the end of a fixed sentence.
    GameplayEvents::SendChaseStarted("red coupe");
    EXPECT_EQ(Text("Operator/Message"), "A bank robber is fleeing in a red coupe");
}

TEST_F(UIGameScreen, AnEscapedCarShowsTheNoticeUntilTheNextPatrol) {
    UseRulesLevels(2);
    ASSERT_NE(StartPlaying(1), nullptr);
    EXPECT_FALSE(InScreen("EscapedCarText")->activeSelf());
    GameplayEvents::SendEscapedEvent();
    EXPECT_TRUE(InScreen("EscapedCarText")->activeSelf());
    // A failed round alone must not hide the notice; entering the patrol state does.
    states().SetState(GameStates::ROUND_FAILED);
    EXPECT_TRUE(InScreen("EscapedCarText")->activeSelf());
    states().SetState(GameStates::COP_SCENE);
    EXPECT_FALSE(InScreen("EscapedCarText")->activeSelf());
}

TEST_F(UIGameScreen, PanelsFollowTheStateAndButtonsReachTheBusAndTheVerdicts) {
    UseRulesLevels(2);
    GameScreen* screen = StartPlaying(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(PanelAlpha("CopScene"), 1.0f);
    EXPECT_EQ(PanelAlpha("InvestigationScene"), 0.0f);
    EXPECT_EQ(PanelAlpha("MissionFailedScene"), 0.0f);

    std::vector<std::string> pressed;
    // The returned ids are needed for unsubscribing at the end, since both callbacks hold a
    // reference to the local list.
    const int pull = GameplayEvents::PullOverButtonPressed.Subscribe([&] { pressed.push_back("pull over"); });
    const int fine = GameplayEvents::FinePressed.Subscribe([&] { pressed.push_back("fine"); });
    screen->OnPullOverClicked();
    EXPECT_EQ(PanelAlpha("CopScene"), 0.0f); // hidden at once, before the car reaches the bay
    EXPECT_FALSE(GroupAt("CopScene")->interactable());

    // The pull-over handler only hid the patrol panel. The investigation panel appears once a car
    // is under investigation and the state has changed.
    Investigate(&m_speeder);
    Seconds(DT);
    EXPECT_EQ(states().GetCurrentState(), GameStates::INVESTIGATION_SCENE);
    EXPECT_EQ(PanelAlpha("InvestigationScene"), 1.0f);
    EXPECT_EQ(PanelAlpha("CopScene"), 0.0f);
    screen->OnFineClicked();
    EXPECT_EQ(states().GetCurrentState(), GameStates::FINED);
    // Comparing the whole list checks the order and also that each press was sent exactly once.
    EXPECT_EQ(pressed, (std::vector<std::string>{"pull over", "fine"}));
    EXPECT_EQ(PanelAlpha("InvestigationScene"), 1.0f); // stays up through the verdict

    states().SetState(GameStates::MISSION_FAILED);
    EXPECT_EQ(PanelAlpha("MissionFailedScene"), 1.0f);
    EXPECT_EQ(PanelAlpha("InvestigationScene"), 0.0f);
    // Without this the bus would keep callbacks that refer to a list destroyed at the end of the
    // test.
    GameplayEvents::PullOverButtonPressed.Unsubscribe(pull);
    GameplayEvents::FinePressed.Unsubscribe(fine);
}

TEST_F(UIGameScreen, ADestroyedScreenHearsNoMoreEvents) {
    UseRulesLevels(2);
    ASSERT_NE(StartPlaying(1), nullptr);
    // The reference tests false once its object is destroyed. Asserting that first matters,
    // because events sent to a screen that is still alive would prove nothing about a destroyed
    // one.
    engine::Ref<engine::GameObject> escaped = InScreen("EscapedCarText");
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
    Seconds(DT);
    ASSERT_FALSE(escaped);
    // Capture begins after the replacement, so whatever the screen change logs is not counted.
    testing_common::LogCapture log;
    GameplayEvents::SendEscapedEvent();
    GameplayEvents::SendShowFTUEEvent(FTUETypes::SPIKES);
    GameplayEvents::SendChaseStarted("van");
    states().SetState(GameStates::COP_SCENE);
    EXPECT_TRUE(log.records().size() <= 1u); // only the state line
}

// Built on the plain test world instead of the screens fixture, because the test below relies on
// there being no root canvas.
class UIGameScreenManager : public testing_common::TestWorld {};

TEST_F(UIGameScreenManager, NamesEachScreenByItsPathAndIsQuietWithoutARootCanvas) {
    using ID = GameScreenManager::ScreenID;
    // The last row casts a number outside the named screens, which must fall back to "NONE" just
    // as ID::NONE does.
    const std::vector<std::pair<ID, std::string>> paths = {{ID::NONE, "NONE"},
                                                           {ID::START_SCREEN, "Prefabs/Screens/StartScreen"},
                                                           {ID::GAME_SCREEN, "Prefabs/Screens/GameScreen"},
                                                           {ID::LEVEL_COMPLETE, "Prefabs/Screens/LevelCompleteScreen"},
                                                           {ID::GAME_OVER, "Prefabs/Screens/GameOverScreen"},
                                                           {ID::LEVEL_SELECT, "Prefabs/Screens/LevelSelectScreen"},
                                                           {static_cast<ID>(42), "NONE"}};
    for (const auto& [id, path] : paths) {
        EXPECT_EQ(GameScreenManager::GetScreenDir(id), path);
    }
    // A game scene without a root canvas plays without screens: the calls do nothing and say nothing.
    testing_common::LogCapture log;
    // Callers get null back from both calls in such a scene, so they must check the result before
    // using it.
    EXPECT_EQ(GameScreenManager::PushScreen(ID::START_SCREEN, false), nullptr);
    EXPECT_EQ(GameScreenManager::ReplaceScreen(ID::LEVEL_COMPLETE, false), nullptr);
    GameScreenManager::PopScreen();
    EXPECT_TRUE(log.records().empty());
}
