#pragma once
// The page after a level: up to four good outcomes, bad ones filling up to three lines in all, and
// the money earned in the level. Its continue button (ResetGame) loads the next level.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/UserInterface/Screen.h"
#include "ui/LvlCompleteScreenDisplayTab.h"

class LevelCompleteScreen : public ZBUserInterface::Screen {
public:
    static constexpr int MAX_GOOD_LINES = 4;
    static constexpr int MAX_LINES_WITH_BAD = 3; // bad lines only fill up to three lines in all

    static void Reflect(auto& t) {
        t.template Base<ZBUserInterface::Screen>()
            .Field("m_moneyEarnedText", &LevelCompleteScreen::m_moneyEarnedText)
            .Field("m_tabParent", &LevelCompleteScreen::m_tabParent)
            .Field("m_goodTabModel", &LevelCompleteScreen::m_goodTabModel)
            .Field("m_badTabModel", &LevelCompleteScreen::m_badTabModel)
            .Method("ResetGame", &LevelCompleteScreen::ResetGame);
    }

    // How many good and bad lines are shown for the given counts.
    static int GoodLinesShown(int goodCount);
    static int BadLinesShown(int goodCount, int badCount);

    void Awake() override;
    // Fills the summary from the game manager's detail lines and money.
    void UpdateText();
    // A line made from `model` under the tab parent, "<description>/$<amount>" split at the "/".
    LvlCompleteScreenDisplayTab* SpawnNewTab(const engine::GameObject* model, const std::string& info);
    // The continue button: the next level under the level transition.
    void ResetGame();

    engine::Ref<engine::Text> m_moneyEarnedText;
    engine::Ref<engine::GameObject> m_tabParent;
    engine::Ref<engine::GameObject> m_goodTabModel; // kept inactive in the template
    engine::Ref<engine::GameObject> m_badTabModel;
};
