// The laptop (record badges, portraits from the pool), the verdict feedback and the driver's
// reaction, on their real templates and with the real driver records.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameplayEvents.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ShippedContent.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/EmojiUI.h"
#include "ui/InvestigationUI.h"
#include "ui/LaptopCanvas.h"

using ui_tests::ScreensFixture;

namespace {

// The colour matters as much as the text: it is what picks the badge's template later on, so the
// hex strings in these tests decide whether a line becomes a good, medium or bad badge.
DisplayText Line(const char* text, const char* hex) {
    DisplayText line;
    line.text = text;
    engine::Color::FromHex(hex, line.colour);
    return line;
}

} // namespace

// Drives the laptop through the state machine. A test puts the laptop in the world first, hands a
// driver record to Investigate, runs one step with Seconds(DT) and only then reads the badges,
// texts and portrait. Records are passed by pointer, so any change to a fixture driver has to be
// made before Investigate is called.
class UILaptop : public ScreensFixture {
protected:
    // Gives null both when the template does not spawn and when its root object carries no
    // LaptopCanvas, so callers assert the result before using it.
    LaptopCanvas* SpawnLaptop() {
        engine::GameObject* object = Spawn("Prefabs/UI/Laptop");
        return object != nullptr ? object->GetComponent<LaptopCanvas>() : nullptr;
    }
    // The badges as (template name, text), in order.
    static std::vector<std::pair<std::string, std::string>> Badges(const LaptopCanvas& laptop) {
        std::vector<std::pair<std::string, std::string>> badges;
        // The laptop keeps references that can outlive their objects. Destroyed badges are skipped
        // here, so the result describes live ones only.
        for (const auto& object : laptop.spawnedObjects()) {
            if (engine::GameObject* live = object.Get()) {
                engine::Text* text = live->GetComponentInChildren<engine::Text>();
                // A badge without a text component is listed with a marker, so a broken template
                // shows up as a readable mismatch and not as a null access.
                badges.emplace_back(live->name(), text != nullptr ? text->text() : "<no text>");
            }
        }
        return badges;
    }
    // Returns the sprite's address and not its name, which lets a test tell one exact portrait
    // from another that merely looks the same.
    const engine::Sprite* Portrait(const LaptopCanvas& laptop) { return laptop.m_icon->sprite(); }
};

TEST_F(UILaptop, FiveRecordLinesGiveThreeBadgesAndTheWholeRecord) {
    StartAtStartScreen(1);
    LaptopCanvas* laptop = SpawnLaptop();
    ASSERT_NE(laptop, nullptr);
    // Five lines against a limit of three badges: the first three, in this order, become badges,
    // while "Wanted: no" and "Insurance: none" may only appear in the record text.
    m_speeder.driverInformations = {Line("Licence: clean", "#2ECC71"), Line("Tickets: 2", "#FF9500"),
                                    Line("Tyres: worn", "#5AC8FA"), Line("Wanted: no", "#2ECC71"),
                                    Line("Insurance: none", "#E53935")};
    Investigate(&m_speeder);
    Seconds(DT);
    ASSERT_EQ(states().GetCurrentState(), GameStates::INVESTIGATION_SCENE);
    // A colour that is neither the good nor the medium one makes a bad badge.
    EXPECT_EQ(Badges(*laptop), (std::vector<std::pair<std::string, std::string>>{{"GoodThingModel", "Licence: clean"},
                                                                                 {"MediumThingModel", "Tickets: 2"},
                                                                                 {"BadThingModel", "Tyres: worn"}}));
    for (const auto& object : laptop->spawnedObjects()) {
        EXPECT_TRUE(object->activeSelf());
        // The parent is compared directly, so a badge nested any deeper below m_modelParent would
        // fail.
        EXPECT_EQ(object->transform().parent(), &laptop->m_modelParent->transform());
    }
    EXPECT_EQ(laptop->m_text->text(), m_speeder.GetDriverInformationsString());
    // Each line is also looked up by itself, because the comparison above would still hold if
    // GetDriverInformationsString dropped one of them.
    for (const char* text : {"Licence: clean", "Tickets: 2", "Tyres: worn", "Wanted: no", "Insurance: none"}) {
        EXPECT_NE(laptop->m_text->text().find(text), std::string::npos) << text;
    }

    // The next patrol clears the badges.
    std::vector<engine::Ref<engine::GameObject>> badges = laptop->spawnedObjects();
    // The references were copied first because this state change empties the laptop's own list.
    // The list must be empty at once; the objects themselves are checked after one more step.
    states().SetState(GameStates::COP_SCENE);
    EXPECT_TRUE(laptop->spawnedObjects().empty());
    Seconds(DT);
    for (const auto& badge : badges) {
        EXPECT_FALSE(badge);
    }
}

TEST_F(UILaptop, ALaptopSwitchedOnByTheInvestigationStillShowsTheDriver) {
    StartAtStartScreen(1);
    // The laptop's model is off until the investigation switches it on, in the same state change.
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->SetActive(false);
    // Placed below the inactive model, so the laptop is not active in the hierarchy when the
    // investigation begins.
    engine::GameObject* object =
        world().Instantiate(*engine::Resources::LoadTemplate("Prefabs/UI/Laptop"), &model->transform());
    auto* laptop = object->GetComponent<LaptopCanvas>();
    // The model is switched on from inside the event that announces the state. The laptop may
    // therefore wake up while that event is already being delivered, and has to show the current
    // driver even so.
    const int sub = GameplayEvents::GameStateChangedEvent.Subscribe([model](GameStates state) {
        model->SetActive(state == GameStates::INVESTIGATION_SCENE || state == GameStates::FINED);
    });
    m_speeder.driverInformations = {Line("Tickets: 2", "#FF9500")};
    Investigate(&m_speeder);
    Seconds(DT);
    EXPECT_EQ(Badges(*laptop), (std::vector<std::pair<std::string, std::string>>{{"MediumThingModel", "Tickets: 2"}}));
    EXPECT_EQ(laptop->m_text->text(), m_speeder.GetDriverInformationsString());
    // Off and on again for the same driver: nothing is added twice.
    model->SetActive(false);
    model->SetActive(true);
    EXPECT_EQ(laptop->spawnedObjects().size(), 1u);
    // The handler holds a raw pointer to this test's model, so it must not stay subscribed and be
    // called by a later state change.
    GameplayEvents::GameStateChangedEvent.Unsubscribe(sub);
}

TEST_F(UILaptop, DriversWithoutAPortraitGetDifferentOnesFromThePool) {
    engine::Sprite own{"Sprites/Portraits/Driver01", "Driver01", ""};
    engine::Sprite placeholder{"Sprites/Portraits/Criminal", "Criminal", ""};
    std::vector<engine::Sprite> pool = {{"Sprites/Portraits/Driver21", "Driver21", ""},
                                        {"Sprites/Portraits/Driver22", "Driver22", ""},
                                        {"Sprites/Portraits/Driver23", "Driver23", ""}};
    for (const engine::Sprite& s : pool) {
        // The pool receives addresses of the vector's elements, so the vector must not grow after
        // this loop.
        m_assets.driverSprites.push_back(&s);
    }
    StartAtStartScreen(1);
    LaptopCanvas* laptop = SpawnLaptop();
    ASSERT_NE(laptop, nullptr);

    // A driver with a portrait of its own keeps it, even though the pool has portraits to give.
    m_innocent.sprite = &own;
    Investigate(&m_innocent);
    Seconds(DT);
    EXPECT_EQ(Portrait(*laptop), &own);

    // Collects addresses: three draws from the pool of three leave three entries only if none
    // repeats, and a single repeat would leave two.
    std::set<const engine::Sprite*> handedOut;
    // Both the placeholder and a null sprite count as having no portrait. The same driver record
    // is used in all three rounds, so a portrait is drawn for each investigation and not
    // remembered for the driver.
    const std::vector<const engine::Sprite*> faces = {&placeholder, nullptr, &placeholder};
    for (const engine::Sprite* face : faces) {
        m_speeder.sprite = face;
        // Going back to patrol makes the next Investigate a real change of state and not a repeat
        // of the current one.
        states().SetState(GameStates::COP_SCENE);
        Investigate(&m_speeder);
        Seconds(DT);
        ASSERT_NE(Portrait(*laptop), nullptr);
        EXPECT_NE(Portrait(*laptop)->name, "Criminal");
        handedOut.insert(Portrait(*laptop));
    }
    EXPECT_EQ(handedOut.size(), 3u); // every pool portrait once before any repeats
}

TEST_F(UILaptop, EveryShippedDriverShowsItsOwnFaceNameCarAndPlate) {
    // The shipped pool, and every shipped driver through the laptop.
    for (int i = 21; i <= 40; ++i) {
        const engine::Sprite* sprite = nullptr;
        std::string error;
        // Numbers 21 to 40 give a pool of twenty. A portrait that cannot be loaded stops the test
        // with the loader's own message.
        sprite = engine::Resources::LoadSprite("Sprites/Portraits/Driver" + std::to_string(i), error);
        ASSERT_NE(sprite, nullptr) << error;
        m_assets.driverSprites.push_back(sprite);
    }
    testing_common::RegisterShippedContentTypes(); // the drivers name their car templates
    const std::vector<const DriverScriptable*> drivers = engine::Resources::LoadAll<DriverScriptable>("Drivers");
    // Without a lower bound, an empty or half-loaded folder would let the loop below pass while
    // checking little or nothing.
    ASSERT_GE(drivers.size(), 30u);
    StartAtStartScreen(1);
    LaptopCanvas* laptop = SpawnLaptop();
    ASSERT_NE(laptop, nullptr);
    for (const DriverScriptable* driver : drivers) {
        SCOPED_TRACE(driver->carName);
        states().SetState(GameStates::COP_SCENE);
        Investigate(driver);
        Seconds(DT);
        const engine::Sprite* shown = Portrait(*laptop);
        ASSERT_NE(shown, nullptr);
        // The laptop replaces a missing or placeholder portrait with one from the pool, so not
        // seeing the placeholder proves little by itself. The comparison with the driver's own
        // sprite is what catches a record that has no face.
        EXPECT_NE(shown->name, LaptopCanvas::PLACEHOLDER_PORTRAIT);
        // Every shipped driver wears its own face (the one its pronouns call for).
        EXPECT_EQ(shown, driver->sprite);
        EXPECT_LE(laptop->spawnedObjects().size(), 3u);
        // A driver with two lines must get two badges, and one with five must get three.
        EXPECT_EQ(laptop->spawnedObjects().size(), std::min<size_t>(3, driver->driverInformations.size()));
        // The record names the driver and the car, and carries a plate.
        EXPECT_EQ(laptop->m_nameText->text(), driver->driverName);
        EXPECT_EQ(laptop->m_carText->text(), driver->carName);
        // The expected plate comes from the same function the laptop offers, so this checks that
        // the plate reaches the screen and not how it is made up.
        EXPECT_EQ(laptop->m_plateText->text(), LaptopCanvas::PlateFor(*driver));
    }
}

// Reaches the feedback in two ways: by sending the rating event directly, which tests the display
// alone, and by pressing the verdict buttons, which also takes in the rules and the bank.
class UIVerdictFeedback : public ScreensFixture {
protected:
    InvestigationUI* Feedback() {
        engine::GameObject* object = InScreen("InvestigationScene/Feedback");
        return object != nullptr ? object->GetComponent<InvestigationUI>() : nullptr;
    }
};

TEST_F(UIVerdictFeedback, TheBadgeTellsRightFromWrongAndGoesWhenTheFeedbackEnds) {
    UseRulesLevels(2);
    ASSERT_NE(StartPlaying(1), nullptr);
    InvestigationUI* feedback = Feedback();
    ASSERT_NE(feedback, nullptr);
    EXPECT_FALSE(feedback->m_highlight->activeSelf());

    Investigate(&m_speeder);
    Seconds(DT);
    // The checks follow without a step in between, so the feedback has to update while the event
    // is being sent.
    GameplayEvents::SendAnswerRatingEvent(RatingTypes::GOOD, 12, "Ticket written.");
    EXPECT_TRUE(feedback->m_correctAnswer->activeSelf());
    EXPECT_FALSE(feedback->m_badAnswer->activeSelf());
    EXPECT_TRUE(feedback->m_highlight->activeSelf());
    EXPECT_EQ(feedback->m_score->text(), "+$12");
    // The message is written to both cards whatever the rating; only the card that is switched on
    // differs.
    EXPECT_EQ(feedback->m_correctAnswerDisplayText->text(), "Ticket written.");
    EXPECT_EQ(feedback->m_badAnswerDisplayText->text(), "Ticket written.");
    Seconds(2.3f); // "Feedback" has played
    EXPECT_FALSE(feedback->m_correctAnswer->activeSelf());
    EXPECT_TRUE(feedback->m_highlight->activeSelf()); // until the next patrol

    GameplayEvents::SendAnswerRatingEvent(RatingTypes::BAD, -9, "Oh no! You let the crook go!");
    EXPECT_EQ(feedback->m_score->text(), "+$12");              // a wrong call leaves the right call's money alone...
    EXPECT_EQ(feedback->m_badScore->text(), "\xE2\x88\x92$9"); // ...and shows its own loss
    EXPECT_FALSE(feedback->m_correctAnswer->activeSelf());
    EXPECT_TRUE(feedback->m_badAnswer->activeSelf());
    EXPECT_EQ(feedback->m_badAnswerDisplayText->text(), "Oh no! You let the crook go!");

    // These state changes must also act at once: entering an investigation takes the card down,
    // and only the patrol takes the highlight with it.
    states().SetState(GameStates::INVESTIGATION_SCENE);
    EXPECT_FALSE(feedback->m_badAnswer->activeSelf());
    states().SetState(GameStates::COP_SCENE);
    EXPECT_FALSE(feedback->m_highlight->activeSelf());
}

TEST_F(UIVerdictFeedback, AVerdictButtonPaysAndShowsTheRating) {
    UseRulesLevels(2);
    GameScreen* screen = StartPlaying(1);
    ASSERT_NE(screen, nullptr);
    Investigate(&m_speeder);
    Seconds(DT);
    screen->OnArrestClicked(); // a speeder deserves a fine; an arrest still pays the table's 5
    InvestigationUI* feedback = Feedback();
    // Rated good, but not presented as a plain right call.
    EXPECT_FALSE(feedback->m_correctAnswer->activeSelf());
    EXPECT_TRUE(feedback->m_closeAnswer->activeSelf());
    EXPECT_FALSE(feedback->m_badAnswer->activeSelf());
    EXPECT_EQ(feedback->m_closeAnswerTitle->text(), InvestigationUI::TOO_HARSH_TITLE);
    EXPECT_EQ(feedback->m_closeScore->text(), "+$5");
    // The amount on the card and the amount in the bank are separate results, so both are checked.
    EXPECT_EQ(Bank(), 5);
}

TEST_F(UIVerdictFeedback, EveryCallGetsItsOwnCardTitleAndSignedMoney) {
    struct Case {
        const DriverScriptable* driver;
        // A pointer to the button's handler, so that each row can name the verdict it presses.
        void (GameScreen::*press)();
        const char* card; // "right", "close" or "wrong"
        // Compared with the screen only for the close card; in the other rows it just names the
        // trace.
        const char* title;
        std::string money;
    };
    UseRulesLevels(2);
    // The UTF-8 bytes of the minus sign U+2212, not the ASCII hyphen. The sign stands before the
    // dollar, so a loss of 7 reads as this string followed by "$7".
    const std::string minus = "\xE2\x88\x92";
    // The last row covers zero: a wrong call that costs nothing shows "$0" with no sign.
    const Case cases[] = {
        {&m_speeder, &GameScreen::OnFineClicked, "right", "RIGHT CALL!", "+$12"},
        {&m_robber, &GameScreen::OnFineClicked, "close", InvestigationUI::TOO_SOFT_TITLE, "+$5"},
        {&m_speeder, &GameScreen::OnArrestClicked, "close", InvestigationUI::TOO_HARSH_TITLE, "+$5"},
        {&m_innocent, &GameScreen::OnArrestClicked, "wrong", "WRONG CALL!", minus + "$7"},
        {&m_robber, &GameScreen::OnLetGoClicked, "wrong", "WRONG CALL!", minus + "$9"},
        {&m_innocent, &GameScreen::OnFineClicked, "wrong", "WRONG CALL!", "$0"},
    };
    GameScreen* screen = StartPlaying(1);
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver->carName + " " + c.title);
        // All rows share one screen, so the scene is reset and the patrol entered again to keep
        // one verdict from carrying over into the next.
        gm().ResetScene();
        states().SetState(GameStates::COP_SCENE);
        Investigate(c.driver);
        Seconds(DT);
        (screen->*c.press)();
        InvestigationUI* feedback = Feedback();
        const std::string card = c.card;
        // All three cards are checked in every row, so a card left on from the row before is
        // noticed.
        EXPECT_EQ(feedback->m_correctAnswer->activeSelf(), card == "right");
        EXPECT_EQ(feedback->m_closeAnswer->activeSelf(), card == "close");
        EXPECT_EQ(feedback->m_badAnswer->activeSelf(), card == "wrong");
        const engine::Text* money = card == "right"   ? feedback->m_score.Get()
                                    : card == "close" ? feedback->m_closeScore.Get()
                                                      : feedback->m_badScore.Get();
        EXPECT_EQ(money->text(), c.money);
        if (card == "close") {
            EXPECT_EQ(feedback->m_closeAnswerTitle->text(), c.title);
        }
    }
}

class UIReactions : public ScreensFixture {
protected:
    EmojiUI* Reactions() {
        engine::GameObject* object = InScreen("Reaction");
        return object != nullptr ? object->GetComponent<EmojiUI>() : nullptr;
    }
    // Lists the faces switched on themselves, in child order, whether or not the bubble around
    // them is visible. The list is also empty when the Faces object is not found.
    std::vector<std::string> ActiveFaces() {
        std::vector<std::string> faces;
        engine::GameObject* parent = InScreen("Reaction/Bubble/Faces");
        for (int i = 0; parent != nullptr && i < parent->transform().childCount(); ++i) {
            engine::GameObject& face = parent->transform().GetChild(i)->gameObject();
            if (face.activeSelf()) {
                faces.push_back(face.name());
            }
        }
        return faces;
    }
};

TEST_F(UIReactions, EveryPairTheGameRaisesHasAFaceAndAFlavourLine) {
    UseRulesLevels(2);
    ASSERT_NE(StartPlaying(1), nullptr);
    EmojiUI* reactions = Reactions();
    ASSERT_NE(reactions, nullptr);
    testing_common::LogCapture log;
    // Four results with four types make sixteen pairs. RoundResults::LET_GO is left out; the next
    // test uses it for a pair that has no entry.
    for (RoundResults result :
         {RoundResults::PULLED_OVER, RoundResults::SPIKED, RoundResults::ESCAPED, RoundResults::CRASHED_INTO}) {
        for (InvestigationType type :
             {InvestigationType::NONE, InvestigationType::LET_GO, InvestigationType::FINE, InvestigationType::ARREST}) {
            SCOPED_TRACE(EnumName(result) + " / " + EnumName(type));
            const EmojiDisplay* entry = reactions->Find(result, type);
            ASSERT_NE(entry, nullptr);
            EXPECT_FALSE(entry->flavourText.empty());
            GameplayEvents::SendShowEmojiEvent(result, type);
            // Nothing hides the reaction between pairs, so a count of one also shows that the
            // previous face was switched off. It is asserted first because the next line reads
            // element 0.
            ASSERT_EQ(ActiveFaces().size(), 1u);
            EXPECT_EQ(ActiveFaces()[0], entry->displayObject->name());
            EXPECT_EQ(reactions->m_flavourText->text(), entry->flavourText);
            EXPECT_EQ(reactions->m_canvasController->m_canvasGroup->alpha(), 1.0f);
        }
    }
    EXPECT_FALSE(log.HasContaining("Invalid result", engine::LogLevel::Error));
    // The faces follow the reaction table of the road: an escape is unhappy, a crash swears.
    EXPECT_EQ(reactions->Find(RoundResults::ESCAPED, InvestigationType::FINE)->displayObject->name(), "UNHAPPY");
    EXPECT_EQ(reactions->Find(RoundResults::CRASHED_INTO, InvestigationType::NONE)->displayObject->name(), "SWEARING");
    EXPECT_EQ(reactions->Find(RoundResults::PULLED_OVER, InvestigationType::FINE)->displayObject->name(), "SMUG");
    EXPECT_EQ(reactions->Find(RoundResults::SPIKED, InvestigationType::LET_GO)->displayObject->name(), "IN_TROUBLE");
}

TEST_F(UIReactions, AMissingPairIsLoggedAndShowsTheEmptyGroupUntilShowEnds) {
    UseRulesLevels(2);
    ASSERT_NE(StartPlaying(1), nullptr);
    EmojiUI* reactions = Reactions();
    ASSERT_NE(reactions, nullptr);
    // A valid reaction comes first, so that the missing pair has a face and a flavour line to
    // clear.
    GameplayEvents::SendShowEmojiEvent(RoundResults::PULLED_OVER, InvestigationType::FINE);
    testing_common::LogCapture log;
    GameplayEvents::SendShowEmojiEvent(RoundResults::LET_GO, InvestigationType::FINE);
    EXPECT_TRUE(log.Has(EmojiUI::MISSING_ENTRY_ERROR));
    EXPECT_TRUE(ActiveFaces().empty());
    EXPECT_EQ(reactions->m_flavourText->text(), "");
    engine::CanvasGroup* group = reactions->m_canvasController->m_canvasGroup.Get();
    // The bubble comes up even though it is empty, and goes away by itself: still opaque after 1
    // s, gone after 2.6 s in total.
    EXPECT_EQ(group->alpha(), 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(group->alpha(), 1.0f); // "Show" still plays
    Seconds(1.6f);
    EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(UIReactions, HideAndTheNextPatrolTakeTheFaceDown) {
    UseRulesLevels(2);
    ASSERT_NE(StartPlaying(1), nullptr);
    EmojiUI* reactions = Reactions();
    ASSERT_NE(reactions, nullptr);
    engine::CanvasGroup* group = reactions->m_canvasController->m_canvasGroup.Get();
    // The first pass hides through the event and the second through the patrol state. The second
    // pass also shows that a hidden bubble can come back.
    for (int way = 0; way < 2; ++way) {
        GameplayEvents::SendShowEmojiEvent(RoundResults::SPIKED, InvestigationType::ARREST);
        ASSERT_EQ(ActiveFaces(), std::vector<std::string>{"VERY_HAPPY"});
        if (way == 0) {
            GameplayEvents::SendHideEmojiEvent();
        } else {
            states().SetState(GameStates::COP_SCENE);
        }
        EXPECT_TRUE(ActiveFaces().empty());
        // No time has passed since the call, so the bubble must vanish at once and not wait for
        // "Show" to end.
        EXPECT_EQ(group->alpha(), 0.0f);
        EXPECT_EQ(reactions->m_flavourText->text(), "");
    }
}
