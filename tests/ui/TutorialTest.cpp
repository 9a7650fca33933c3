// The first-time hints on the real game screen: which hint each tutorial shows, the game held at a
// stop while a hint is up and released when it goes, the highlighter lifting the one button that
// matters, and the first-car marker of the very first round.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/session/RoadSession.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/FTUEController.h"
#include "ui/TargetCarUI.h"

using ui_tests::ScreensFixture;

// Reads the hints, the darkening and the button order from the current screen, so the game screen
// must be up before any helper is called.
class UITutorials : public ScreensFixture {
protected:
    std::vector<std::string> ShownHints() {
        std::vector<std::string> shown;
        // The result follows the order of this list, not the order in which hints appeared, and
        // expected lists must be written the same way.
        for (const char* hint : {"ScanButtonHint", "ScanHint", "PullOverHint", "SpikesHint"}) {
            if (InScreen(std::string("Hints/") + hint)->activeSelf()) {
                shown.push_back(hint);
            }
        }
        return shown;
    }
    bool Darkened() { return InScreen("CopScene/Fade")->activeSelf(); }
    // The place among the siblings decides what is drawn over what: a higher index lies on top.
    int Index(const char* name) { return InScreen(std::string("CopScene/") + name)->transform().GetSiblingIndex(); }
};

// Follows one hint to the next. The target time scale drops to zero at once, while the actual
// scale glides towards it, which is why the test waits before checking that game time stands
// still.
TEST_F(UITutorials, AHintHoldsGameTimeUntilItIsTakenDown) {
    UseRulesLevels(1);
    // Set before the session starts, because the round's hint is already up when StartPlaying
    // returns.
    m_rulesRound.showScannerFTUE = true;
    GameScreen* screen = StartPlaying(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownHints(), std::vector<std::string>{"ScanButtonHint"});
    EXPECT_TRUE(Darkened());
    EXPECT_EQ(gm().targetTimeScale(), 0.0f);
    Seconds(12.0f);
    EXPECT_LT(engine::Time::timeScale(), 0.01f);
    const float gameTime = engine::Time::time();
    Seconds(1.0f);
    // A full second of steps has passed, yet game time has moved by less than a hundredth.
    EXPECT_LT(engine::Time::time() - gameTime, 0.01f); // the road stands still

    // The scan button takes its hint down and, in the same press, brings up the laser hint.
    screen->OnScanClicked();
    EXPECT_EQ(ShownHints(), std::vector<std::string>{"ScanHint"});
    EXPECT_FALSE(Darkened());
    EXPECT_EQ(gm().targetTimeScale(), 0.0f);

    // The first touch of the road takes it down and the game runs again.
    gm().HideScannerFTUE();
    EXPECT_TRUE(ShownHints().empty());
    EXPECT_EQ(gm().targetTimeScale(), FTUEController::RELEASE_TIME_SCALE);
    EXPECT_EQ(gm().timeScaleLerpSpeed(), FTUEController::RELEASE_SPEED);
    Seconds(3.0f);
    EXPECT_GT(engine::Time::timeScale(), 0.99f);
}

// A tool other than the one hinted at also ends the hint. Time then returns with target 1.0 and
// speed 3.8, not with the release values used when the laser hint goes.
TEST_F(UITutorials, AnyToolButtonTakesTheHintDownAndRestoresTime) {
    UseRulesLevels(1);
    m_rulesRound.showScannerFTUE = true;
    GameScreen* screen = StartPlaying(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(ShownHints(), std::vector<std::string>{"ScanButtonHint"});
    screen->OnPullOverClicked();
    EXPECT_TRUE(ShownHints().empty());
    EXPECT_FALSE(Darkened());
    EXPECT_EQ(gm().targetTimeScale(), 1.0f);
    EXPECT_EQ(gm().timeScaleLerpSpeed(), 3.8f);
}

// Shows and hides each tutorial in turn on one screen, so a hint or a lifted button left over from
// one case would fail the next.
TEST_F(UITutorials, EachTutorialShowsItsHintAndLiftsItsButtonAboveTheDarkening) {
    struct Case {
        FTUETypes type;
        std::vector<std::string> hints;
        const char* lifted; // null: no darkening
    };
    const std::vector<Case> cases = {
        {FTUETypes::SCAN_BUTTON, {"ScanButtonHint"}, "ScanButton"},
        {FTUETypes::PULL_OVER, {"PullOverHint"}, "PullOverButton"},
        {FTUETypes::SPIKES, {"SpikesHint"}, "SpikesButton"},
        {FTUETypes::SCAN, {"ScanHint"}, nullptr},
        {FTUETypes::SCAN_TARGET, {}, nullptr}, // the first-car marker serves it
        {FTUETypes::NONE, {}, nullptr},
    };
    // Four levels make index 3 valid, and its round has no hint flag set, so the events sent below
    // decide what is shown.
    UseRulesLevels(4);
    ASSERT_NE(StartPlaying(3), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        GameplayEvents::SendShowFTUEEvent(c.type);
        EXPECT_EQ(ShownHints(), c.hints);
        EXPECT_EQ(Darkened(), c.lifted != nullptr);
        if (c.lifted != nullptr) {
            const int fade = Index("Fade");
            for (const char* button : {"ScanButton", "PullOverButton", "SpikesButton"}) {
                if (std::string(button) == c.lifted) {
                    // The lifted button comes right after the darkening and the other two before
                    // it. The order is checked anew for each case, so a button lifted earlier must
                    // have gone back down.
                    EXPECT_EQ(Index(button), fade + 1) << button << " sits directly above the darkening";
                } else {
                    EXPECT_LT(Index(button), fade) << button << " stays beneath it";
                }
            }
        }
        GameplayEvents::SendHideFTUEEvent();
        EXPECT_TRUE(ShownHints().empty());
        EXPECT_FALSE(Darkened());
    }
}

class UITargetCarMarker : public ScreensFixture {
protected:
    TargetCarUI* SpawnMarker() {
        engine::GameObject* object = Spawn("Prefabs/UI/TargetCarMarker");
        auto* marker = object != nullptr ? object->GetComponent<TargetCarUI>() : nullptr;
        // The marker is handed to the game manager by hand, before SetTargetCar is called, since
        // that call is what makes it follow a car.
        gm().m_targetCarIndicator = marker;
        return marker;
    }
    float Alpha(TargetCarUI& marker) { return marker.m_canvasController->m_canvasGroup->alpha(); }
};

// Walks through three situations: the first round of level index 0, where the marker follows the
// car; the second round of that level; and level index 1. In the last two the marker must refuse a
// car even when it is offered one.
TEST_F(UITargetCarMarker, AppearsOnlyInTheFirstRoundOfTheFirstLevel) {
    UseRulesLevels(2);
    StartAtStartScreen(0);
    TargetCarUI* marker = SpawnMarker();
    ASSERT_NE(marker, nullptr);
    states().SetMissionIntroState();
    engine::GameObject* car = engine::GameObject::Create("FirstCar");
    car->transform().SetPosition({-2.0f, 0.0f, 50.0f});
    bool canScan = true;
    // The callback holds the local flag by reference, so changing canScan below is enough to tell
    // the marker that the scan is over.
    gm().SetTargetCar(car, [&canScan] { return canScan; });
    EXPECT_EQ(marker->followedCar(), car);
    Seconds(0.6f); // fades in over half a second of real time
    EXPECT_EQ(Alpha(*marker), 1.0f);
    car->transform().SetPosition({-2.0f, 0.0f, 40.0f});
    Seconds(DT);
    // The marker moves along with the car instead of staying where it was first placed.
    EXPECT_EQ(marker->transform().position(), car->transform().position());

    canScan = false; // the scan is done
    Seconds(DT);
    EXPECT_EQ(Alpha(*marker), 0.0f);

    // The second round of the first level: no marker.
    levels().IncrementRound();
    Seconds(4 * DT);
    ASSERT_EQ(levels().GetRoundsCompleted(), 1);
    // The new round lets go of the old car by itself, before SetTargetCar is tried again.
    EXPECT_EQ(marker->followedCar(), nullptr);
    gm().SetTargetCar(car);
    EXPECT_EQ(marker->followedCar(), nullptr);
    EndSession();

    // A later level: no marker either.
    StartAtStartScreen(1);
    // A new session needs a new marker, spawned and registered again.
    marker = SpawnMarker();
    states().SetMissionIntroState();
    gm().SetTargetCar(engine::GameObject::Create("FirstCar"));
    Seconds(0.6f);
    EXPECT_EQ(marker->followedCar(), nullptr);
    EXPECT_EQ(Alpha(*marker), 0.0f);
}

// The marker reaches full opacity although game time is being slowed to zero, so its fade runs on
// real time. Hiding the tutorial then clears it without a further step and sets time back to
// target 1.0 at speed 3.8.
TEST_F(UITargetCarMarker, TheTutorialsEndHidesItAndReleasesTime) {
    UseRulesLevels(1);
    StartAtStartScreen(0);
    TargetCarUI* marker = SpawnMarker();
    states().SetMissionIntroState();
    gm().SetTargetCar(engine::GameObject::Create("FirstCar"));
    gm().SetGameTime(0.0f, 0.5f);
    Seconds(0.6f);
    ASSERT_EQ(Alpha(*marker), 1.0f);
    GameplayEvents::SendHideFTUEEvent();
    EXPECT_EQ(Alpha(*marker), 0.0f);
    EXPECT_EQ(gm().targetTimeScale(), 1.0f);
    EXPECT_EQ(gm().timeScaleLerpSpeed(), 3.8f);
}

// Here the car comes in through the road session and no callback is passed by the test: the marker
// goes by the car's own scan state.
TEST_F(UITargetCarMarker, TheRoadsFirstCarIsFollowedUntilItsScanIsDone) {
    UseRulesLevels(1);
    StartAtStartScreen(0);
    engine::Physics::Install(world());
    TargetCarUI* marker = SpawnMarker();
    states().SetMissionIntroState();
    engine::GameObject* object = engine::GameObject::Create("FirstCar");
    Car* car = object->AddComponent<Car>();
    object->transform().SetPosition({2.0f, 0.0f, 50.0f});
    RoadSession::Get().SetTargetCar(&object->transform());
    EXPECT_EQ(marker->followedCar(), object);
    Seconds(0.6f);
    ASSERT_TRUE(car->CanScan());
    EXPECT_EQ(Alpha(*marker), 1.0f);
    EXPECT_EQ(marker->transform().position(), object->transform().position());

    // The laser on the car until its scan completes.
    for (int frame = 0; frame < 200 && car->CanScan(); ++frame) {
        car->ScanCar();
        Seconds(DT);
    }
    ASSERT_FALSE(car->CanScan());
    // The marker gets one more step to see that the scan is done.
    Seconds(DT);
    EXPECT_EQ(Alpha(*marker), 0.0f);
}
