#pragma once
// The page after a level: up to four good outcomes, bad ones filling up to three lines in all, and
// the money earned in the level. Its continue button (ResetGame) loads the next level.
//
// Money is written signed (MoneyText: "+$25", "−$10"). The stars follow how the day went (DayRating),
// and a tally line counts every good and bad outcome, also those the lines leave out. The page comes
// in as a little show, on real time: the card pops, the earned stars land one by one (a lost one stays
// grey), the lines drop in, the money counts up from nothing, the button comes last; the fanfare plays
// and confetti falls. The footer sits under the last line, so a short day leaves no gap. Back opens the
// pause pop-up.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/UserInterface/Screen.h"
#include "ui/LvlCompleteScreenDisplayTab.h"

class LevelCompleteScreen : public ZBUserInterface::Screen {
public:
    static constexpr int MAX_GOOD_LINES = 4;
    static constexpr int MAX_LINES_WITH_BAD = 3; // bad lines only fill up to three lines in all
    static constexpr const char* CONFETTI = "Prefabs/Effects/Confetti";

    // The show's timing, seconds of real time from the page's creation.
    static constexpr float CARD_POP = 0.35f;
    static constexpr float FIRST_STAR = 0.35f;
    static constexpr float STAR_INTERVAL = 0.15f;
    static constexpr float FIRST_LINE = 0.75f;
    static constexpr float LINE_INTERVAL = 0.12f;
    static constexpr float COUNT_SECONDS = 0.7f;
    static constexpr float POP = 0.25f;
    static constexpr float FANFARE_LENGTH = 2.7f; // then the menu music comes back in
    // Card layout, canvas units: lines start this far below the card's top, and the footer (tally,
    // earnings, button) follows them.
    static constexpr float LINES_TOP = 380.0f;
    static constexpr float LINE_HEIGHT = 112.0f;
    static constexpr float LINE_SPACING = 22.0f;
    static constexpr float FOOTER_GAP = 34.0f;
    static constexpr float FOOTER_HEIGHT = 330.0f; // tally, title and earnings
    static constexpr float BUTTON_GAP = 10.0f;     // between the footer and the button
    static constexpr float BUTTON_HEIGHT = 170.0f;
    static constexpr float CARD_BOTTOM_MARGIN = 40.0f;

    static void Reflect(auto& t) {
        t.template Base<ZBUserInterface::Screen>()
            .Field("m_moneyEarnedText", &LevelCompleteScreen::m_moneyEarnedText)
            .Field("m_tabParent", &LevelCompleteScreen::m_tabParent)
            .Field("m_goodTabModel", &LevelCompleteScreen::m_goodTabModel)
            .Field("m_badTabModel", &LevelCompleteScreen::m_badTabModel)
            .Field("m_card", &LevelCompleteScreen::m_card)
            .Field("m_footer", &LevelCompleteScreen::m_footer)
            .Field("m_tally", &LevelCompleteScreen::m_tally)
            .Field("m_stars", &LevelCompleteScreen::m_stars)
            .Field("m_continueButton", &LevelCompleteScreen::m_continueButton)
            .Method("ResetGame", &LevelCompleteScreen::ResetGame);
    }

    // How many good and bad lines are shown for the given counts.
    static int GoodLinesShown(int goodCount);
    static int BadLinesShown(int goodCount, int badCount);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Fills the summary from the game manager's detail lines and money.
    void UpdateText();
    // A line made from `model` under the tab parent, "<description>/$<amount>" split at the "/"; the
    // amount is shown signed.
    LvlCompleteScreenDisplayTab* SpawnNewTab(const engine::GameObject* model, const std::string& info);
    // The continue button: the next level under the level transition.
    void ResetGame();
    // Back: the pause pop-up.
    void OnBackPressed() override;

    int stars() const { return m_starCount; }
    // The show has played to its end (every figure final).
    bool finishedShow() const { return m_elapsed >= ShowLength(); }

    engine::Ref<engine::Text> m_moneyEarnedText;
    engine::Ref<engine::GameObject> m_tabParent;
    engine::Ref<engine::GameObject> m_goodTabModel; // kept inactive in the template
    engine::Ref<engine::GameObject> m_badTabModel;
    engine::Ref<engine::GameObject> m_card;
    engine::Ref<engine::GameObject> m_footer;
    engine::Ref<engine::Text> m_tally;
    std::vector<engine::Ref<engine::GameObject>> m_stars; // the gold star of each slot, left to right
    engine::Ref<engine::GameObject> m_continueButton;

private:
    void Core_BackPressed();
    void LayOut();
    float ShowLength() const;
    // An eased pop 0 → overshoot → 1 for `t` seconds into a pop of POP seconds.
    static float Pop(float t);
    static void SetScale(engine::GameObject* object, float scale);

    std::vector<engine::Ref<engine::GameObject>> m_lines;
    int m_starCount = 0;
    int64_t m_earned = 0;
    float m_elapsed = 0.0f;
    bool m_fanfarePlayed = false;
    bool m_musicBack = false;
    bool m_subscribed = false;
};
