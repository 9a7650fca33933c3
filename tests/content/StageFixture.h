#pragma once
// The shipped game booted in-process from the build's content, headless, the way the runner starts
// it: the Boot scene's bootstrap wakes the game scene, the game manager loads the level's road and puts
// the start screen up. A finger plays it: taps on the screens' buttons by scene path (scripted CLICKs
// through the UI event system) and drags on the touch area. Frames are 1/60 s; the random state is
// seeded with 7 at every boot, so the traffic is the same on every run.
//
// Boot() may first write the saved level number into the stored preferences (as a previous run's
// save store would have left it); Restart() is a new run on the same stored preferences, EndRun()
// makes way for a first run (cases of a table each boot their own game).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/GameEnums.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/core/BootFixture.h"

class Car;
class CarsManager;
class GameManager;
class Player;

namespace stage_tests {

constexpr float DT = 1.0f / 60.0f;
constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;
inline constexpr const char* START_BUTTON = "Canvas/StartScreen/StartButton";
inline constexpr const char* SCAN_BUTTON = "Canvas/GameScreen/CopScene/ScanButton/Disc";
inline constexpr const char* PULL_OVER_BUTTON = "Canvas/GameScreen/CopScene/PullOverButton/Disc";
inline constexpr const char* LET_GO_BUTTON = "Canvas/GameScreen/InvestigationScene/LetGoButton";
inline constexpr const char* FINE_BUTTON = "Canvas/GameScreen/InvestigationScene/FineButton";
inline constexpr const char* ARREST_BUTTON = "Canvas/GameScreen/InvestigationScene/ArrestButton";
inline constexpr const char* CONTINUE_BUTTON = "Canvas/LevelCompleteScreen/Card/ContinueButton";
// A spot of open road, away from the hints and buttons.
inline constexpr glm::vec2 ROAD_SPOT{540.0f, 1040.0f};

class StageFixture : public testing_services::BootFixture {
protected:
    // Everything but the boot itself.
    void SetUp() override;
    void TearDown() override;

    // Loads the Boot scene into a new world. A `savedLevel` of 0 or more is stored first as the saved
    // level number (the save store's plain form of its gameplay bucket).
    void Boot(int savedLevel = -1);
    // The application quits (the save store writes its buckets), the world goes, the stored preferences
    // are closed and reopened and the content is read anew; then Boot().
    void Restart();
    // The application quits and the world goes; the services and every stored preference with them,
    // so that the next Boot() is a first run on a new install.
    void EndRun();

    void Frame();
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    // Whole frames until `seconds` of game time have passed (or `maxFrames`).
    void GameSeconds(float seconds, int maxFrames = 3000);
    // A tap on a button by its scene path: a press and release at its centre, as a scripted CLICK,
    // then two frames. Press() tells whether the button took it; Tap() fails the test when not.
    bool Press(const std::string& path);
    void Tap(const std::string& path);
    // The start button, then frames until the round's patrol has begun.
    void StartRound();
    // The finger holds the laser beam on `target` until its scan completes (or it is gone, or after
    // `maxFrames`), then lets go.
    void FollowWithBeam(Car* target, int maxFrames = 150);

    bool Announced(GameStates state) const;
    // The investigation is open and its verdict buttons have unlocked (the laptop has shown the record).
    bool VerdictsOpen();
    // Frames until then; false when it does not come.
    bool WaitForVerdicts(int maxFrames = 300);
    int Count(GameStates state) const;
    // Game time of the last announcement of `state` (negative when never announced).
    float AnnouncedAt(GameStates state) const;

    GameManager& gm();
    Player& player();
    CarsManager& cars();
    GameStates state();
    int64_t Bank();
    // The root of the live road scene (null when none is loaded).
    engine::GameObject* Road();

    testing_common::LogCapture m_log;
    std::vector<GameStates> m_states;
    std::vector<float> m_stateTimes; // game time of each entry of m_states

private:
    int m_stateSub = 0;
};

} // namespace stage_tests
