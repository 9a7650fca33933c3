// The session rules on the shipped game: rounds played with a finger on the real road and screens,
// from the first car to the verdict or the lost round, and what each ending leaves behind (the bank,
// the level's progress and summary lines, the saved level number, the next round's fresh road).
// Traffic facts the cases rely on (seed 7): day 2 opens with the white hatchback (let go) and the
// orange hatchback (fine) behind it, day 7 with the family minivan (let go) and the red pickup
// (arrest) behind it, day 8 with the jewel thief's chase.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/nav/NavAgent.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/GameProgressManager.h"
#include "framework/gameplay/SceneHandler/SceneHandler.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarsManager.h"
#include "game/actors/Player.h"
#include "game/actors/PullOverPoints.h"
#include "game/content/DriverScriptable.h"
#include "game/content/LevelScriptable.h"
#include "game/content/MissionScriptable.h"
#include "game/content/RoundScriptable.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/session/LevelManager.h"
#include "tests/content/StageFixture.h"
#include "ui/LevelCompleteScreen.h"

using namespace stage_tests;

namespace {

struct Rating {
    RatingTypes rating;
    int32_t reward;
    std::string text;
};

class StageSession : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        m_ratingSub = GameplayEvents::AnswerRating.Subscribe(
            [this](RatingTypes r, int32_t reward, const std::string& text) { m_ratings.push_back({r, reward, text}); });
    }
    void TearDown() override {
        GameplayEvents::AnswerRating.Unsubscribe(m_ratingSub);
        StageFixture::TearDown();
    }

    LevelManager& levels() { return *gm().levelManager(); }
    float PlayerZ() { return player().transform().position().z; }

    // Day one's first round, tutorials and all: the scan button, the beam on the first car until its
    // scan completes, the pull-over hint, the pull-over button; the car stops and is investigated.
    Car* PullOverDayOnesFirstCar() {
        StartRound();
        if (!StepUntil([&] { return cars().carCount() > 0; }, 5)) {
            ADD_FAILURE() << "no car on day one";
            return nullptr;
        }
        Car* target = cars().cars().front();
        for (int i = 0; i < 30; ++i) {
            Frame(); // the game screen's intro
        }
        Tap(SCAN_BUTTON);
        Frame();
        FollowWithBeam(target);
        EXPECT_TRUE(StepUntil([&] { return gm().m_showedPulloverFTUE; }, 600));
        for (int i = 0; i < 30; ++i) {
            Frame();
        }
        Tap(PULL_OVER_BUTTON);
        EXPECT_TRUE(StepUntil([&] { return state() == GameStates::INVESTIGATION_SCENE; }, 600));
        EXPECT_TRUE(WaitForVerdicts()) << "the laptop shows the record, then the verdicts unlock";
        return target;
    }

    // Frames until the car of the driver record at `driverPath` is the nearest car still approaching
    // the patrol car (the one a pull-over goes for) and at most `within` up the road from it. Null
    // when that never happens.
    Car* WaitForTarget(const std::string& driverPath, float within, int maxFrames = 900) {
        Car* found = nullptr;
        StepUntil(
            [&] {
                Car* closest = cars().GetClosestCar(player().transform().position());
                if (closest != nullptr && closest->GetDriverDetails()->resourcePath() == driverPath &&
                    closest->transform().position().z - PlayerZ() <= within) {
                    found = closest;
                }
                return found != nullptr;
            },
            maxFrames);
        return found;
    }

    // The pull-over button, then frames until the patrol car has arrived and decided. Returns the
    // distance to the target as last seen while driving out.
    float PullOverAndArrive(Car* target) {
        engine::Ref<Car> targetRef(target);
        Tap(PULL_OVER_BUTTON);
        float distance = -1.0f;
        StepUntil(
            [&] {
                if (player().state() != Player::States::PULLING_OUT) {
                    return true;
                }
                if (targetRef) {
                    distance = glm::distance(player().transform().position(), target->transform().position());
                }
                Frame();
                return false;
            },
            300);
        return distance;
    }

    std::vector<Rating> m_ratings;
    int m_ratingSub = 0;
};

} // namespace

TEST_F(StageSession, DayOnesFirstFinePaysTheBankAndTheNextRoundStartsOnAFreshRoad) {
    Boot();
    const int64_t bank = Bank();
    Car* target = PullOverDayOnesFirstCar();
    ASSERT_NE(target, nullptr);
    const DriverScriptable* driver = target->GetDriverDetails();
    ASSERT_EQ(driver->resourcePath(), "Drivers/LeadFootLou");
    ASSERT_EQ(driver->investigationType, InvestigationType::FINE);

    engine::Ref<engine::GameObject> oldRoad(Road());
    ASSERT_TRUE(oldRoad);
    std::vector<engine::Ref<Car>> oldCars;
    for (Car* car : cars().cars()) {
        oldCars.emplace_back(car);
    }
    Tap(FINE_BUTTON);
    EXPECT_EQ(state(), GameStates::FINED);
    ASSERT_EQ(m_ratings.size(), 1u);
    EXPECT_EQ(m_ratings[0].rating, RatingTypes::GOOD);
    EXPECT_EQ(m_ratings[0].reward, 25);
    EXPECT_EQ(m_ratings[0].text, "Ticket written. Slow down, Lou!");
    EXPECT_EQ(Bank() - bank, 25);
    EXPECT_EQ(ZBCore::Zorbel::GetLong("simple_bank_money", 0), bank + 25) << "the bank is saved";
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 25);
    EXPECT_FLOAT_EQ(levels().GetProgress(), 0.5f) << "day one adds a half per round";
    EXPECT_EQ(gm().levelCompleteDetailsGood(), std::vector<std::string>{"Orange hatchback (fined)/$25"});
    EXPECT_TRUE(gm().levelCompleteDetailsBad().empty());

    // 2.5 s of game time later the round is over and the level goes on.
    GameSeconds(2.4f);
    EXPECT_EQ(state(), GameStates::FINED);
    EXPECT_EQ(levels().GetRoundsCompleted(), 0);
    ASSERT_TRUE(StepUntil([&] { return Announced(GameStates::ROUND_COMPLETE); }, 12));
    EXPECT_NEAR(AnnouncedAt(GameStates::ROUND_COMPLETE) - AnnouncedAt(GameStates::FINED),
                GameStateController::NEXT_ROUND_TIME, DT);
    EXPECT_FALSE(Announced(GameStates::LEVEL_COMPLETE));
    EXPECT_EQ(levels().GetRoundsCompleted(), 1);
    EXPECT_EQ(levels().GetCurrentRound(), 1);

    // The transition covers the unload and the reload of the same road; round two patrols at once.
    ASSERT_TRUE(StepUntil([&] { return Count(GameStates::COP_SCENE) == 2; }, 300));
    EXPECT_FALSE(oldRoad) << "the old road is destroyed";
    for (const engine::Ref<Car>& car : oldCars) {
        EXPECT_FALSE(car) << "the old round's cars went with it";
    }
    ASSERT_NE(Road(), nullptr);
    EXPECT_EQ(ZBGameplay::SceneHandler::Instance()->GetAllRootsForStage(0).size(), 1u);
    EXPECT_EQ(gm().interactedCar(), nullptr);
    Frame(); // the round's starting tool is taken on the next frame
    EXPECT_EQ(player().state(), Player::States::LASER) << "only day one's first round waits for the scan button";
    EXPECT_EQ(player().transform().position().x, -5.5f) << "back on the shoulder";
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 25) << "the level's tallies carry over";
    EXPECT_EQ(gm().levelCompleteDetailsGood().size(), 1u);
    EXPECT_FLOAT_EQ(levels().GetProgress(), 0.5f);
    EXPECT_EQ(Bank() - bank, 25);
    // The new road's spawner is awake and sends round two's first driver.
    ASSERT_TRUE(StepUntil([&] { return cars().carCount() > 0; }, 120));
    EXPECT_EQ(cars().cars().front()->GetDriverDetails(), levels().GetCurrentRoundData()->drivers.front());
    EXPECT_EQ(cars().cars().front()->GetDriverDetails()->resourcePath(), "Drivers/FarmerFred");
}

// Day one ends after its two rounds whatever happens in them; continue saves day two and loads it,
// and a new run on the same stored preferences opens on day two.
TEST_F(StageSession, DayOneCompletesAfterTwoRoundsAndDayTwoIsSavedForTheNextRun) {
    Boot();
    ASSERT_NE(PullOverDayOnesFirstCar(), nullptr);
    Tap(ARREST_BUTTON); // a lawbreaker over-punished: a little money, rated good
    ASSERT_EQ(m_ratings.size(), 1u);
    EXPECT_EQ(m_ratings[0].rating, RatingTypes::GOOD);
    EXPECT_EQ(m_ratings[0].reward, 5);
    ASSERT_TRUE(StepUntil([&] { return Count(GameStates::COP_SCENE) == 2; }, 600));

    // Round two: Fred's green pickup is pulled over and let go.
    Car* fred = WaitForTarget("Drivers/FarmerFred", 30.0f);
    ASSERT_NE(fred, nullptr);
    PullOverAndArrive(fred);
    ASSERT_TRUE(StepUntil([&] { return state() == GameStates::INVESTIGATION_SCENE; }, 300));
    ASSERT_TRUE(WaitForVerdicts());
    ASSERT_EQ(gm().GetInteractedCar()->resourcePath(), "Drivers/FarmerFred");
    m_states.clear();
    m_stateTimes.clear();
    Tap(LET_GO_BUTTON);
    ASSERT_TRUE(StepUntil([&] { return Announced(GameStates::ROUND_COMPLETE); }, 200));
    EXPECT_EQ(m_states, (std::vector<GameStates>{GameStates::LET_GO, GameStates::LEVEL_COMPLETE,
                                                 GameStates::ROUND_COMPLETE}));
    EXPECT_FLOAT_EQ(levels().GetProgress(), 1.0f);
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 15);
    EXPECT_EQ(gm().levelCompleteDetailsGood(),
              (std::vector<std::string>{"Orange hatchback (arrested)/$5", "Green pickup (let go)/$10"}));

    // The level-complete screen shows the day's report; the road stays until continue.
    engine::GameObject* screenObject = m_world->FindByPath("Canvas/LevelCompleteScreen");
    ASSERT_NE(screenObject, nullptr);
    EXPECT_TRUE(screenObject->activeInHierarchy());
    EXPECT_EQ(m_world->FindByPath("Canvas/GameScreen"), nullptr) << "it replaced the game screen";
    const auto* screen = screenObject->GetComponent<LevelCompleteScreen>();
    ASSERT_NE(screen, nullptr);
    engine::Ref<engine::GameObject> dayOneRoad(Road());
    // The report plays in (the money counting up, the button last), then holds.
    ASSERT_TRUE(StepUntil([&] { return screen->finishedShow(); }, 300));
    EXPECT_EQ(screen->m_moneyEarnedText->text(), "+$15");
    EXPECT_EQ(screen->stars(), 3) << "no bad outcome all day";
    EXPECT_TRUE(dayOneRoad);
    EXPECT_EQ(state(), GameStates::ROUND_COMPLETE);
    EXPECT_EQ(ZBGameplay::GameProgressManager::CurrentLevel(), 0);

    int levelComplete = 0;
    const int levelSub = GameplayEvents::LevelComplete.Subscribe([&levelComplete] { ++levelComplete; });
    m_states.clear();
    Tap(CONTINUE_BUTTON);
    ASSERT_TRUE(StepUntil([&] { return Announced(GameStates::INTRO); }, 300));
    GameplayEvents::LevelComplete.Unsubscribe(levelSub);
    EXPECT_EQ(levelComplete, 1);
    EXPECT_EQ(ZBGameplay::GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(ZBCore::Zorbel::GetInt("progress_manager_level", -1), 1) << "saved at once";
    EXPECT_EQ(levels().GetLevel(), 1);
    EXPECT_EQ(levels().GetCurrentLevelScriptable()->resourcePath(), "Levels/Level02");
    EXPECT_FALSE(dayOneRoad);
    EXPECT_NE(Road(), nullptr);
    EXPECT_NE(m_world->FindByPath("Canvas/StartScreen"), nullptr);
    EXPECT_EQ(gm().moneyEarnedThisLevel(), 0);
    EXPECT_TRUE(gm().levelCompleteDetailsGood().empty());
    EXPECT_FLOAT_EQ(levels().GetProgress(), 0.0f);
    const int64_t bank = Bank();
    EXPECT_EQ(bank, 15) << "the money stays in the bank";

    Restart();
    ASSERT_TRUE(StepUntil([&] { return Announced(GameStates::INTRO); }, 30));
    EXPECT_EQ(ZBGameplay::GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(levels().GetCurrentLevelScriptable()->resourcePath(), "Levels/Level02");
    EXPECT_EQ(Bank(), bank);
    StartRound();
    EXPECT_EQ(player().state(), Player::States::LASER) << "day two is no tutorial";
    ASSERT_TRUE(StepUntil([&] { return cars().carCount() > 0; }, 5));
    EXPECT_EQ(cars().cars().front()->GetDriverDetails()->resourcePath(), "Drivers/DoctorAmira");
}

// Where the first car of day two is when the pull-over button is pressed decides whether the patrol
// car gets in front of it in time: it drives out to its bay in the car's lane and measures there.
TEST_F(StageSession, PullOverOnTheShippedRoadStopsACarInReachAndOneTooFarFlees) {
    struct Case {
        float pressedAt; // the car's distance up the road from the patrol car when pressed
        bool pullsOver;
    };
    const Case cases[] = {{12.0f, true}, {30.0f, true}, {55.0f, false}, {78.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressedAt);
        Boot(1);
        StartRound();
        Car* car = WaitForTarget("Drivers/DoctorAmira", c.pressedAt);
        ASSERT_NE(car, nullptr);
        engine::Ref<Car> carRef(car);
        const DriverScriptable* driver = car->GetDriverDetails();
        const glm::vec3 bay =
            gm().pullOverPoints()->GetComponent<PullOverPoints>()->GetPullOverPointForLane(CharacterType::PLAYER,
                                                                                           car->lane());
        const float distance = PullOverAndArrive(car);
        EXPECT_LT(glm::distance(player().m_agent->destination(), player().transform().position()),
                  player().m_agent->stoppingDistance())
            << "the patrol car reached its bay";
        EXPECT_EQ(player().m_agent->destination(), bay);
        if (c.pullsOver) {
            EXPECT_GE(distance, Player::MIN_PULL_OVER_DISTANCE);
            EXPECT_LE(distance, Player::MAX_PULL_OVER_DISTANCE);
            Frame();
            EXPECT_EQ(car->state(), Car::States::PULL_OVER);
            ASSERT_TRUE(StepUntil([&] { return state() == GameStates::INVESTIGATION_SCENE; }, 300));
            EXPECT_EQ(gm().GetInteractedCar(), driver);
        } else {
            EXPECT_GT(distance, Player::MAX_PULL_OVER_DISTANCE);
            EXPECT_EQ(player().state(), Player::States::EVADED);
            Frame();
            ASSERT_TRUE(carRef);
            EXPECT_EQ(car->state(), Car::States::ESCAPE);
            // It flees to the road's end; the round is lost there, and the next begins after the delay.
            float lastZ = car->transform().position().z;
            ASSERT_TRUE(StepUntil(
                [&] {
                    if (carRef) {
                        lastZ = car->transform().position().z;
                    }
                    return Announced(GameStates::ROUND_FAILED);
                },
                600));
            EXPECT_FALSE(carRef);
            EXPECT_LT(lastZ, Car::TARGET_POINT + 2.0f) << "it was lost at the road's end";
            EXPECT_EQ(gm().levelCompleteDetailsBad(), std::vector<std::string>{driver->carName + " (escaped)/$0"});
            EXPECT_TRUE(gm().levelCompleteDetailsGood().empty());
            EXPECT_EQ(Bank(), 0) << "an escape pays nothing";
            EXPECT_FLOAT_EQ(levels().GetProgress(), 0.0f);
            EXPECT_EQ(levels().GetRoundsCompleted(), 0);
            ASSERT_TRUE(StepUntil([&] { return levels().GetRoundsCompleted() == 1; }, 200));
            EXPECT_NEAR(engine::Time::time() - AnnouncedAt(GameStates::ROUND_FAILED), Car::ESCAPED_NEXT_ROUND_DELAY,
                        DT);
            EXPECT_EQ(Count(GameStates::ROUND_FAILED), 1);
            EXPECT_FALSE(Announced(GameStates::ROUND_COMPLETE)) << "a lost round does not complete";
            // Round two has a target car: the radio operator comes first.
            ASSERT_TRUE(StepUntil([&] { return Announced(GameStates::MISSION_INTRO); }, 300));
            EXPECT_EQ(levels().GetCurrentRound(), 1);
        }
        EXPECT_TRUE(m_ratings.empty() || c.pullsOver);
        EndRun();
    }
}

// Day 8 opens with the jewel thief's chase: the robber races past the patrol car with the police
// behind it, and nobody stops it.
TEST_F(StageSession, TheRobberGettingPastThePatrolCarFailsTheChaseOnce) {
    Boot(7);
    StartRound();
    EXPECT_EQ(m_states.front(), GameStates::INTRO);
    EXPECT_TRUE(Announced(GameStates::MISSION_INTRO)) << "dispatch announces the chase";
    ASSERT_EQ(levels().GetMissionData()->missionType, MissionType::COP_CHASE);
    ASSERT_TRUE(StepUntil([&] { return cars().carCount() > 0; }, 5));
    Car* robber = cars().cars().front();
    engine::Ref<Car> robberRef(robber);
    ASSERT_EQ(robber->GetDriverDetails()->resourcePath(), "Drivers/JewelJade");
    const float playerZ = PlayerZ();

    float passedAt = -1.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (passedAt < 0.0f && robberRef && robber->transform().position().z <= playerZ - Car::PLAYER_SIZE) {
                passedAt = engine::Time::time();
            }
            return Announced(GameStates::MISSION_FAILED);
        },
        600));
    ASSERT_GE(passedAt, 0.0f);
    EXPECT_NEAR(AnnouncedAt(GameStates::MISSION_FAILED) - passedAt, Car::MISSION_FAILED_DELAY, DT);
    const auto* failedPanel = m_world->FindByPath("Canvas/GameScreen/MissionFailedScene");
    ASSERT_NE(failedPanel, nullptr);
    EXPECT_FLOAT_EQ(failedPanel->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f) << "the mission-failed card";
    EXPECT_TRUE(gm().levelCompleteDetailsBad().empty()) << "the line comes a second later";

    GameSeconds(GameStateController::MISSION_FAILED_TIME + DT);
    EXPECT_EQ(gm().levelCompleteDetailsBad(), std::vector<std::string>{"Mission Failed/$0"});
    EXPECT_TRUE(gm().levelCompleteDetailsGood().empty());
    EXPECT_EQ(levels().GetRoundsCompleted(), 1);
    EXPECT_FLOAT_EQ(levels().GetProgress(), 0.0f) << "a failed chase sets the day back (not below nothing)";
    EXPECT_EQ(Bank(), 0);

    // The police cars that pass afterwards, and the next round, fail nothing more.
    ASSERT_TRUE(StepUntil([&] { return Count(GameStates::COP_SCENE) == 2; }, 300));
    EXPECT_FALSE(robberRef);
    GameSeconds(3.0f);
    EXPECT_EQ(Count(GameStates::MISSION_FAILED), 1);
    EXPECT_FALSE(Announced(GameStates::ROUND_FAILED));
    EXPECT_EQ(gm().levelCompleteDetailsBad().size(), 1u);
    EXPECT_EQ(levels().GetCurrentRound(), 1);
    EXPECT_EQ(levels().GetMissionData(), nullptr) << "day 8's second round is a patrol";
}

// Every verdict on every kind of driver, pressed on the investigation panel after a real pull-over,
// pays and moves the bar by the shipped tables. The day has some progress already, so that a wrong
// call visibly takes some back. One boot per case; the cases run as separate tests.
struct VerdictCase {
    const char* name;
    int savedLevel;
    const char* driver;
    const char* button;
    int32_t money;
    float progress;
    RatingTypes rating;
    const char* line;
};

void PrintTo(const VerdictCase& c, std::ostream* os) {
    *os << c.name;
}

class StageVerdict : public StageSession, public testing::WithParamInterface<VerdictCase> {};

TEST_P(StageVerdict, ButtonPaysAndProgressesByTheShippedTable) {
    const VerdictCase& c = GetParam();
    constexpr float START_PROGRESS = 0.5f;
    Boot(c.savedLevel);
    StartRound();
    Car* car = WaitForTarget(c.driver, 30.0f);
    ASSERT_NE(car, nullptr);
    PullOverAndArrive(car);
    ASSERT_TRUE(StepUntil([&] { return state() == GameStates::INVESTIGATION_SCENE; }, 300));
    // The verdicts wait, locked, for the laptop to show the record.
    EXPECT_FALSE(Press(c.button)) << "no verdict before the record is shown";
    EXPECT_TRUE(m_ratings.empty());
    ASSERT_TRUE(WaitForVerdicts());
    const DriverScriptable* driver = gm().GetInteractedCar();
    ASSERT_EQ(driver->resourcePath(), c.driver);
    levels().IncrementProgress(START_PROGRESS);
    const bool good = c.money > 0;

    Tap(c.button);
    EXPECT_EQ(Bank(), c.money) << "a new install's bank starts empty";
    EXPECT_EQ(gm().moneyEarnedThisLevel(), c.money);
    EXPECT_NEAR(levels().GetProgress(), START_PROGRESS + c.progress, 1e-5f);
    ASSERT_EQ(m_ratings.size(), 1u);
    EXPECT_EQ(m_ratings[0].rating, c.rating);
    EXPECT_EQ(m_ratings[0].reward, c.money);
    const std::string button = c.button;
    const std::string& ownText = button == LET_GO_BUTTON ? driver->letGoText
                                 : button == FINE_BUTTON ? driver->finedText
                                                         : driver->arrestedText;
    EXPECT_FALSE(ownText.empty());
    EXPECT_EQ(m_ratings[0].text, ownText) << "the driver's own feedback";
    const std::vector<std::string> line{c.line};
    EXPECT_EQ(gm().levelCompleteDetailsGood(), good ? line : std::vector<std::string>{});
    EXPECT_EQ(gm().levelCompleteDetailsBad(), good ? std::vector<std::string>{} : line);

    // The panel stays up until the round ends, but takes no second verdict.
    EXPECT_FALSE(Press(button == ARREST_BUTTON ? LET_GO_BUTTON : ARREST_BUTTON));
    EXPECT_EQ(Bank(), c.money);
    EXPECT_EQ(m_ratings.size(), 1u);
    EXPECT_EQ(gm().levelCompleteDetailsGood().size() + gm().levelCompleteDetailsBad().size(), 1u);
}

// Day 2 opens with the doctor (let go) and Lou (fine); day 7's second car is Gus (arrest).
INSTANTIATE_TEST_SUITE_P(
    ShippedTables, StageVerdict,
    testing::Values(
        VerdictCase{"LetGoTheDoctor", 1, "Drivers/DoctorAmira", LET_GO_BUTTON, 10, 0.15f, RatingTypes::GOOD,
                    "White hatchback (let go)/$10"},
        VerdictCase{"FineTheDoctor", 1, "Drivers/DoctorAmira", FINE_BUTTON, -10, -0.10f, RatingTypes::BAD,
                    "White hatchback (fined)/$-10"},
        VerdictCase{"ArrestTheDoctor", 1, "Drivers/DoctorAmira", ARREST_BUTTON, -25, -0.20f, RatingTypes::BAD,
                    "White hatchback (arrested)/$-25"},
        VerdictCase{"LetGoLou", 1, "Drivers/LeadFootLou", LET_GO_BUTTON, -5, -0.05f, RatingTypes::BAD,
                    "Orange hatchback (let go)/$-5"},
        VerdictCase{"FineLou", 1, "Drivers/LeadFootLou", FINE_BUTTON, 25, 0.25f, RatingTypes::GOOD,
                    "Orange hatchback (fined)/$25"},
        VerdictCase{"ArrestLou", 1, "Drivers/LeadFootLou", ARREST_BUTTON, 5, 0.10f, RatingTypes::GOOD,
                    "Orange hatchback (arrested)/$5"},
        VerdictCase{"LetGoGus", 6, "Drivers/GnomeThiefGus", LET_GO_BUTTON, -20, -0.15f, RatingTypes::BAD,
                    "Red pickup (let go)/$-20"},
        VerdictCase{"FineGus", 6, "Drivers/GnomeThiefGus", FINE_BUTTON, 10, 0.10f, RatingTypes::GOOD,
                    "Red pickup (fined)/$10"},
        VerdictCase{"ArrestGus", 6, "Drivers/GnomeThiefGus", ARREST_BUTTON, 50, 0.35f, RatingTypes::GOOD,
                    "Red pickup (arrested)/$50"}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });
