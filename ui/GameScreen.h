#pragma once
// The page shown while a level is played. It switches between its patrol (tool buttons),
// investigation (verdict buttons) and mission-failed panels as the game state changes, shows the day,
// the round's weekday and the radio operator's message, dims and locks the tool buttons that the
// first levels' tutorials are not ready for, and turns button presses into bus events and verdicts.
//
// It lives from the start button until the level-complete screen replaces it, so it sees every state
// of the level's rounds. Its animator's default state is "In": a freshly made screen plays the round
// intro by itself (the MISSION_INTRO of the first round is raised before the screen has started), and
// the event at the end of "In" calls Anim_GameStart.
//
// Beside the rules: the game's music loops while it is up; dispatch's message slides away after
// OPERATOR_SECONDS and the radio button brings it back (the button shows only in rounds that have a
// message); the verdict buttons stay dimmed and locked until the laptop has shown the record
// (RecordShown); Back opens the pause pop-up.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/core/UserInterface/Screen.h"
#include "game/GameEnums.h"
#include "ui/CanvasGroupController.h"

class RoundScriptable;

class GameScreen : public ZBUserInterface::Screen {
public:
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_IN = "In";
    static constexpr float DIMMED_ALPHA = 0.2f; // a tool the tutorial is not ready for
    static constexpr float VERDICT_WAIT_ALPHA = 0.35f;
    static constexpr float OPERATOR_SECONDS = 5.0f;  // real time dispatch's message stays up
    static constexpr float RECORD_WAIT_LIMIT = 4.0f; // without a laptop to show it, the verdicts open anyway
    static constexpr const char* VERDICT_QUESTION = "WHAT'S YOUR VERDICT?";
    static constexpr const char* READING_QUESTION = "CHECKING THE RECORD...";

    enum class Days : int32_t { MON = 0, TUE = 1, WED = 2, THU = 3, FRI = 4, SAT = 5, SUN = 6, ALL = 7 };
    // "MON", "TUE", ... ("ALL" for ALL).
    static std::string DayName(Days day);
    // The weekday of a round after `roundsCompleted` finished rounds of the level.
    static Days DayOfRound(int32_t roundsCompleted);

    static void Reflect(auto& t) {
        t.template Base<ZBUserInterface::Screen>()
            .Field("m_operator", &GameScreen::m_operator)
            .Field("m_operatorText", &GameScreen::m_operatorText)
            .Field("m_operatorSprite", &GameScreen::m_operatorSprite)
            .Field("m_dayText", &GameScreen::m_dayText)
            .Field("m_dateText", &GameScreen::m_dateText)
            .Field("m_copScene", &GameScreen::m_copScene)
            .Field("m_investigationScene", &GameScreen::m_investigationScene)
            .Field("m_missionFailedScene", &GameScreen::m_missionFailedScene)
            .Field("m_scannerBtn", &GameScreen::m_scannerBtn)
            .Field("m_pulloverBtn", &GameScreen::m_pulloverBtn)
            .Field("m_spikesBtn", &GameScreen::m_spikesBtn)
            .Field("m_scannerBtnCanvas", &GameScreen::m_scannerBtnCanvas)
            .Field("m_pulloverBtnCanvas", &GameScreen::m_pulloverBtnCanvas)
            .Field("m_spikesBtnCanvas", &GameScreen::m_spikesBtnCanvas)
            .Field("m_escapedCarText", &GameScreen::m_escapedCarText)
            .Field("m_animator", &GameScreen::m_animator)
            .Field("m_radioImage", &GameScreen::m_radioImage)
            .Field("m_missionRadioColour", &GameScreen::m_missionRadioColour)
            .Field("m_noMissionRadioColour", &GameScreen::m_noMissionRadioColour)
            .Field("m_radioButton", &GameScreen::m_radioButton)
            .Field("m_verdictButtons", &GameScreen::m_verdictButtons)
            .Field("m_verdictQuestion", &GameScreen::m_verdictQuestion)
            .Method("OnRadioClicked", &GameScreen::OnRadioClicked)
            .Method("OnScanClicked", &GameScreen::OnScanClicked)
            .Method("OnPullOverClicked", &GameScreen::OnPullOverClicked)
            .Method("OnSpikesClicked", &GameScreen::OnSpikesClicked)
            .Method("OnLetGoClicked", &GameScreen::OnLetGoClicked)
            .Method("OnFineClicked", &GameScreen::OnFineClicked)
            .Method("OnArrestClicked", &GameScreen::OnArrestClicked)
            .Method("Anim_GameStart", &GameScreen::Anim_GameStart);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Back: the pause pop-up.
    void OnBackPressed() override;

    void OnScanClicked();
    void OnPullOverClicked();
    void OnSpikesClicked();
    void OnLetGoClicked();
    void OnFineClicked();
    void OnArrestClicked();
    // The event at the end of "In": a round that opened with the radio operator now starts patrolling.
    void Anim_GameStart();
    // The radio button: dispatch's message of this round once more.
    void OnRadioClicked();
    bool verdictsOpen() const { return m_verdictsOpen; }

    // Tool buttons by the tutorial rules of the level index and the current round.
    void CheckFTUE();
    void UpdateDateDisplay();
    void UpdateMissionAndTargetDisplay();

    // Authored (all set in the screen's template).
    engine::Ref<engine::GameObject> m_operator;
    engine::Ref<engine::Text> m_operatorText;
    engine::Ref<engine::Image> m_operatorSprite;
    engine::Ref<engine::Text> m_dayText;
    engine::Ref<engine::Text> m_dateText;
    engine::Ref<CanvasGroupController> m_copScene;
    engine::Ref<CanvasGroupController> m_investigationScene;
    engine::Ref<CanvasGroupController> m_missionFailedScene;
    engine::Ref<engine::GameObject> m_scannerBtn;
    engine::Ref<engine::GameObject> m_pulloverBtn;
    engine::Ref<engine::GameObject> m_spikesBtn;
    engine::Ref<CanvasGroupController> m_scannerBtnCanvas;
    engine::Ref<CanvasGroupController> m_pulloverBtnCanvas;
    engine::Ref<CanvasGroupController> m_spikesBtnCanvas;
    engine::Ref<engine::GameObject> m_escapedCarText;
    engine::Ref<ZBCore::UI::UIAnimator> m_animator;
    engine::Ref<engine::Image> m_radioImage;
    engine::Color m_missionRadioColour = engine::Color::White();
    engine::Color m_noMissionRadioColour = engine::Color::White();
    engine::Ref<engine::GameObject> m_radioButton;
    std::vector<engine::Ref<CanvasGroupController>> m_verdictButtons;
    engine::Ref<engine::Text> m_verdictQuestion;

private:
    void Gameplay_StateChanged(GameStates state);
    void Gameplay_ShowFTUE(FTUETypes ftueType);
    void Gameplay_Escaped();
    void OnChaseStarted(const std::string& carDescription);
    void Gameplay_RecordShown();
    void Core_BackPressed();

    // Dispatch's message up for OPERATOR_SECONDS.
    void ShowOperator();
    // The verdict buttons dimmed and locked until the record has been shown, or open.
    void SetVerdictsOpen(bool open);
    static bool HasMessage(const RoundScriptable* round);
    // Shows exactly one of the three panels.
    void ShowPanel(CanvasGroupController* shown);
    void TintRadio();
    void UpdateDayText();
    static void Dim(CanvasGroupController* group);
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
    static const RoundScriptable* CurrentRound();

    bool m_subscribed = false;
    float m_operatorTimeLeft = 0.0f;
    bool m_verdictsOpen = true;
    float m_recordWait = -1.0f; // real seconds waited for the record; negative when not waiting
};
