/*
 * Runs the level page by reacting to bus events and button presses. Start sets up the panels,
 * texts and buttons and only then subscribes; afterwards Gameplay_StateChanged picks the panel and
 * refreshes what depends on the round, which is read anew from the level manager each time. Update
 * runs two real-time clocks: one hides the operator's message, the other opens the verdict buttons
 * when no record report arrives. The verdict handlers send their event and then tell the state
 * controller.
 */
#include "ui/GameScreen.h"

#include <array>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "framework/core/CoreEvents.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/gameplay/GameProgressManager.h"
#include "game/GameplayEvents.h"
#include "game/content/MissionScriptable.h"
#include "game/content/RoundScriptable.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/session/LevelManager.h"
#include "game/sound/GameSounds.h"
#include "ui/LaptopCanvas.h"
#include "ui/PopUpPause.h"

namespace {

// Indexed by the value of Days, so the order must match that enum.
constexpr std::array<const char*, 8> DAY_NAMES = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN", "ALL"};

// Null while there is no game manager; callers have to test the result.
LevelManager* Levels() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->levelManager() : nullptr;
}

GameStateController* States() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->stateController() : nullptr;
}

} // namespace

std::string GameScreen::DayName(Days day) {
    const auto index = static_cast<size_t>(day);
    // A negative day becomes a huge index in the unsigned cast, so values off either end fall back
    // to MON.
    return index < DAY_NAMES.size() ? DAY_NAMES[index] : DAY_NAMES[0];
}

GameScreen::Days GameScreen::DayOfRound(int32_t roundsCompleted) {
    // The % of a negative number is negative or zero in C++, hence the second step: -1 gives 6
    // (SUN), and 9 gives 2 (WED). ALL is never returned.
    const int32_t day = ((roundsCompleted % 7) + 7) % 7;
    return static_cast<Days>(day);
}

const RoundScriptable* GameScreen::CurrentRound() {
    const LevelManager* levels = Levels();
    return levels != nullptr ? levels->GetCurrentRoundData() : nullptr;
}

void GameScreen::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.Get()) {
        live->SetActive(active);
    }
}

// The button stays in view but cannot be pressed; CheckFTUE undoes this by activating the group
// again.
void GameScreen::Dim(CanvasGroupController* group) {
    if (group != nullptr) {
        group->SetAlpha(DIMMED_ALPHA);
        group->SetInteractable(false);
    }
}

void GameScreen::Start() {
    // The panel objects are all switched on first; from then on ShowPanel picks one through the
    // canvas groups.
    for (const auto* panel : {&m_missionFailedScene, &m_investigationScene, &m_copScene}) {
        if (CanvasGroupController* live = panel->Get()) {
            live->gameObject().SetActive(true);
        }
    }
    ShowPanel(m_copScene.Get());
    UpdateDateDisplay();
    UpdateMissionAndTargetDisplay();
    if (GameManager* manager = GameManager::Instance()) {
        manager->CheckShowScannerFTUE();
    }
    CheckFTUE();
    TintRadio();
    UpdateDayText();

    // Subscribed after the setup above, so events raised during it do not reach this screen.
    // m_subscribed tells OnDestroy whether Start got this far.
    GameplayEvents::ChaseStarted.Subscribe(this, &GameScreen::OnChaseStarted);
    GameplayEvents::GameStateChangedEvent.Subscribe(this, &GameScreen::Gameplay_StateChanged);
    GameplayEvents::ShowFTUEEvent.Subscribe(this, &GameScreen::Gameplay_ShowFTUE);
    GameplayEvents::EscapedEvent.Subscribe(this, &GameScreen::Gameplay_Escaped);
    GameplayEvents::RecordShown.Subscribe(this, &GameScreen::Gameplay_RecordShown);
    ZBCore::CoreEvents::SystemBackPressed.Subscribe(this, &GameScreen::Core_BackPressed);
    m_subscribed = true;
    GameSounds::PlayMusic(&ZBAudio::AudioSoundList::MusicMain);
}

void GameScreen::Update() {
    // Unscaled time keeps both clocks running while the game is slowed or stopped for a hint.
    const float dt = engine::Time::unscaledDeltaTime();
    // Zero means no message is being timed, so the hiding happens once, when the time runs out.
    if (m_operatorTimeLeft > 0.0f) {
        m_operatorTimeLeft -= dt;
        if (m_operatorTimeLeft <= 0.0f) {
            SetActive(m_operator, false);
        }
    }
    // Opening the verdicts makes m_recordWait negative again, which ends this block; the world is
    // searched for a laptop only while waiting.
    if (m_recordWait >= 0.0f) {
        m_recordWait += dt;
        // A laptop shows the record and says so; without one (or if it never can) the player is not kept.
        engine::World* world = engine::World::Current();
        const bool laptop = world != nullptr && world->FindObjectOfType<LaptopCanvas>() != nullptr;
        if (!laptop || m_recordWait >= RECORD_WAIT_LIMIT) {
            SetVerdictsOpen(true);
        }
    }
}

void GameScreen::OnBackPressed() {
    PopUpPause::Open();
}

// The subscription lasts while the page is switched off, so a hidden page has to ignore Back by
// itself.
void GameScreen::Core_BackPressed() {
    // A Back that closes a pop-up does not open the pause as well.
    if (!ZBCore::UI::PopUpBase::IsTherePopupActive() && gameObject().activeInHierarchy()) {
        OnBackPressed();
    }
}

void GameScreen::Gameplay_RecordShown() {
    // A report that comes after the time limit has opened the buttons is ignored.
    if (m_recordWait >= 0.0f) {
        SetVerdictsOpen(true);
    }
}

void GameScreen::SetVerdictsOpen(bool open) {
    m_verdictsOpen = open;
    // One field is both flag and clock: 0 starts the wait, -1 ends it.
    m_recordWait = open ? -1.0f : 0.0f;
    for (const auto& button : m_verdictButtons) {
        if (CanvasGroupController* group = button.Get()) {
            group->SetInteractable(open);
            if (open) {
                group->SetAlpha(1.0f, 0.18f);
            } else {
                group->SetAlpha(VERDICT_WAIT_ALPHA);
            }
        }
    }
    if (engine::Text* question = m_verdictQuestion.Get()) {
        question->SetText(open ? VERDICT_QUESTION : READING_QUESTION);
    }
}

void GameScreen::ShowOperator() {
    SetActive(m_operator, true);
    // Calling this while a message is up starts the full five seconds again.
    m_operatorTimeLeft = OPERATOR_SECONDS;
}

// Has to agree with the branches in UpdateMissionAndTargetDisplay, or the radio button would show
// with nothing to replay.
bool GameScreen::HasMessage(const RoundScriptable* round) {
    return round != nullptr && (!round->targetCars.empty() || round->mission != nullptr);
}

void GameScreen::OnRadioClicked() {
    if (HasMessage(CurrentRound())) {
        UpdateMissionAndTargetDisplay();
    }
}

void GameScreen::OnDestroy() {
    // The component can be destroyed before Start has run, and then there is nothing to take back.
    if (!m_subscribed) {
        return;
    }
    m_subscribed = false;
    GameplayEvents::ChaseStarted.Unsubscribe(this, &GameScreen::OnChaseStarted);
    GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &GameScreen::Gameplay_StateChanged);
    GameplayEvents::ShowFTUEEvent.Unsubscribe(this, &GameScreen::Gameplay_ShowFTUE);
    GameplayEvents::EscapedEvent.Unsubscribe(this, &GameScreen::Gameplay_Escaped);
    GameplayEvents::RecordShown.Unsubscribe(this, &GameScreen::Gameplay_RecordShown);
    ZBCore::CoreEvents::SystemBackPressed.Unsubscribe(this, &GameScreen::Core_BackPressed);
}

// Passing null, as an unset panel reference does, takes all the panels down.
void GameScreen::ShowPanel(CanvasGroupController* shown) {
    for (CanvasGroupController* panel : {m_missionFailedScene.Get(), m_investigationScene.Get(), m_copScene.Get()}) {
        if (panel != nullptr && panel != shown) {
            panel->Deactive();
        }
    }
    if (shown != nullptr) {
        shown->Activate();
    }
}

void GameScreen::UpdateDateDisplay() {
    const LevelManager* levels = Levels();
    if (engine::Text* date = m_dateText.Get()) {
        // With no level manager the count is taken as 0, which reads MON.
        date->SetText(DayName(DayOfRound(levels != nullptr ? levels->GetRoundsCompleted() : 0)));
    }
}

void GameScreen::UpdateDayText() {
    if (engine::Text* day = m_dayText.Get()) {
        // The stored level counts from 0, so level 0 reads "Day: 1".
        day->SetText("Day: " + std::to_string(ZBGameplay::GameProgressManager::CurrentLevel() + 1));
    }
}

void GameScreen::UpdateMissionAndTargetDisplay() {
    const RoundScriptable* round = CurrentRound();
    // The photo is always this round's: a target's car, or the chase's getaway car; a round without
    // one shows no photo rather than an older one (or the operator's face).
    const engine::Sprite* photo = round != nullptr ? round->targetCarImage : nullptr;
    // Target cars come before the mission: a round with both shows its operatorText, not the
    // mission's text.
    if (round != nullptr && !round->targetCars.empty()) {
        ShowOperator();
        if (engine::Text* text = m_operatorText.Get()) {
            text->SetText(round->operatorText);
        }
    } else if (round != nullptr && round->mission != nullptr) {
        ShowOperator();
        if (engine::Text* text = m_operatorText.Get()) {
            text->SetText(round->mission->missionText);
        }
    } else {
        SetActive(m_operator, false);
        // Stops the countdown together with the message, so Update has nothing left to hide.
        m_operatorTimeLeft = 0.0f;
    }
    if (engine::Image* picture = m_operatorSprite.Get()) {
        picture->SetSprite(photo);
        // The picture's parent is switched off with it, so no empty disc is left behind.
        if (engine::Transform* disc = picture->transform().parent()) {
            disc->gameObject().SetActive(photo != nullptr);
        }
    }
    SetActive(m_radioButton, HasMessage(round));
}

void GameScreen::TintRadio() {
    const RoundScriptable* round = CurrentRound();
    if (engine::Image* radio = m_radioImage.Get()) {
        radio->SetColor(round != nullptr && round->mission != nullptr ? m_missionRadioColour : m_noMissionRadioColour);
    }
}

void GameScreen::CheckFTUE() {
    // All three buttons are opened first, so dimming from an earlier round does not carry over;
    // the rules below only take away.
    for (CanvasGroupController* group :
         {m_scannerBtnCanvas.Get(), m_pulloverBtnCanvas.Get(), m_spikesBtnCanvas.Get()}) {
        if (group != nullptr) {
            group->Activate();
        }
    }
    const LevelManager* levels = Levels();
    // Without a level manager this acts as level 0 with no round, so only the spikes are dimmed.
    const int32_t level = levels != nullptr ? levels->GetLevel() : 0;
    const RoundScriptable* round = CurrentRound();
    const bool scanner = round != nullptr && round->showScannerFTUE;
    const bool toolTutorial = round != nullptr && (round->showPulloverFTUE || round->showSpikesFTUE);
    // Examples: level 0 with the scanner flag leaves only the scanner open; level 2 with a
    // pull-over or spikes flag dims all three; level 0 with no flag dims only the spikes. The
    // scanner flag wins when both kinds are set. Level 1 skips this block, so its flags do not
    // matter here and only the spikes are dimmed.
    if (level == 0 || level == 2) {
        if (scanner) {
            Dim(m_pulloverBtnCanvas.Get());
            Dim(m_spikesBtnCanvas.Get());
            return;
        }
        if (toolTutorial) {
            // The pull-over or spike tutorial lifts its own button when it appears.
            Dim(m_scannerBtnCanvas.Get());
            Dim(m_pulloverBtnCanvas.Get());
            Dim(m_spikesBtnCanvas.Get());
            return;
        }
    }
    if (level == 0 || level == 1) {
        Dim(m_spikesBtnCanvas.Get());
        return;
    }
    // Reached on level 2 without a tutorial and on every level from 3 up.
    SetActive(m_scannerBtn, true);
    SetActive(m_pulloverBtn, true);
    SetActive(m_spikesBtn, true);
}

void GameScreen::Gameplay_StateChanged(GameStates state) {
    switch (state) {
    case GameStates::COP_SCENE:
        CheckFTUE();
        if (GameManager* manager = GameManager::Instance()) {
            manager->CheckShowScannerFTUE();
        }
        UpdateDateDisplay();
        ShowPanel(m_copScene.Get());
        SetActive(m_escapedCarText, false);
        // A round without a mission comes straight here: the last round's radio message goes.
        UpdateMissionAndTargetDisplay();
        break;
    case GameStates::MISSION_INTRO:
        UpdateDateDisplay();
        // The intro uses the patrol panel too, with the operator's message over it.
        ShowPanel(m_copScene.Get());
        SetActive(m_escapedCarText, false);
        UpdateMissionAndTargetDisplay();
        if (ZBCore::UI::UIAnimator* animator = m_animator.Get()) {
            animator->PlayAnimation(ANIM_IN);
        }
        TintRadio();
        break;
    case GameStates::INVESTIGATION_SCENE:
        ShowPanel(m_investigationScene.Get());
        // Every investigation starts locked, with the wait for the record back at zero.
        SetVerdictsOpen(false);
        break;
    case GameStates::MISSION_FAILED:
        ShowPanel(m_missionFailedScene.Get());
        break;
    default:
        break;
    }
}

// Lifts the dimming of the one button being taught; this lasts until CheckFTUE next runs.
void GameScreen::Gameplay_ShowFTUE(FTUETypes ftueType) {
    if (ftueType == FTUETypes::SPIKES) {
        if (CanvasGroupController* spikes = m_spikesBtnCanvas.Get()) {
            spikes->Activate();
        }
    } else if (ftueType == FTUETypes::PULL_OVER) {
        if (CanvasGroupController* pullOver = m_pulloverBtnCanvas.Get()) {
            pullOver->Activate();
        }
    }
}

void GameScreen::Gameplay_Escaped() {
    // The banner takes dispatch's place at the top.
    SetActive(m_operator, false);
    m_operatorTimeLeft = 0.0f;
    // The banner stays until the next COP_SCENE or MISSION_INTRO takes it down.
    SetActive(m_escapedCarText, true);
}

void GameScreen::OnChaseStarted(const std::string& carDescription) {
    ShowOperator();
    if (engine::Text* text = m_operatorText.Get()) {
        // Only the text changes; the photo stays as UpdateMissionAndTargetDisplay last set it.
        text->SetText("A bank robber is fleeing in a " + carDescription);
    }
}

void GameScreen::OnScanClicked() {
    GameplayEvents::SendScanButtonPressed();
    if (GameManager* manager = GameManager::Instance()) {
        manager->CheckShowScannerInfinityFTUE();
    }
}

void GameScreen::OnPullOverClicked() {
    // The panel goes down before the event is sent: a listener may change the state at once, and
    // the panel chosen by ShowPanel must have the last word.
    if (CanvasGroupController* cop = m_copScene.Get()) {
        cop->Deactive();
    }
    GameplayEvents::SendPullOverButtonPressed();
}

void GameScreen::OnSpikesClicked() {
    if (CanvasGroupController* cop = m_copScene.Get()) {
        cop->Deactive();
    }
    GameplayEvents::SendSpikesButtonPressed();
}

void GameScreen::OnLetGoClicked() {
    // The press is announced before the state controller is told; the three verdict buttons keep
    // the same order.
    GameplayEvents::SendLetGoPressed();
    if (GameStateController* states = States()) {
        states->SetLetGoState();
    }
}

void GameScreen::OnFineClicked() {
    GameplayEvents::SendFinePressed();
    if (GameStateController* states = States()) {
        states->SetFinedState();
    }
}

void GameScreen::OnArrestClicked() {
    GameplayEvents::SendArrestPressed();
    if (GameStateController* states = States()) {
        states->SetArrestState();
    }
}

void GameScreen::Anim_GameStart() {
    const RoundScriptable* round = CurrentRound();
    // "In" also plays on a fresh screen whose round has no intro, so its end must not force the
    // state there.
    if (round == nullptr || !round->HasMissionIntro()) {
        return;
    }
    if (GameStateController* states = States()) {
        states->SetState(GameStates::COP_SCENE);
    }
}
