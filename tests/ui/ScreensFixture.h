#pragma once
// A started game session (see SessionFixture) whose content folder carries the game's real screen,
// HUD and laptop templates, their animations and pictures, and the real driver records, so the
// screens are tested as they ship. The animation system runs; UI layout and pointer events do not
// (button handlers are called directly).
//
// Level records for the tutorial rules: `m_rulesLevel` with the single round `m_rulesRound`; by
// default every level index of the config plays it (UseRulesLevels).

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/session/SessionFixture.h"
#include "ui/GameScreen.h"

namespace ui_tests {

class ScreensFixture : public session_tests::SessionFixture {
protected:
    void SetUp() override;

    // Every level index 0..count-1 plays m_rulesLevel.
    void UseRulesLevels(int count);
    // Starts the session at `levelNumber`: the start screen is up.
    void StartAtStartScreen(int levelNumber);
    // Starts the session at `levelNumber` and presses the start button; steps until the game screen
    // has started. Null when the game screen did not appear.
    GameScreen* StartPlaying(int levelNumber);
    // The object at `path` below the current screen ("CopScene/ScanButton"); null when absent.
    engine::GameObject* InScreen(const std::string& path);
    // The canvas group on the object at `path` below the current screen.
    engine::CanvasGroup* GroupAt(const std::string& path);
    // Makes an instance of the template at `path` in the active scene.
    engine::GameObject* Spawn(const std::string& path);

    RoundScriptable m_rulesRound;
    LevelScriptable m_rulesLevel;
};

} // namespace ui_tests
