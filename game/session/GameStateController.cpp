#include "game/session/GameStateController.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "framework/gameplay/SimpleBank.h"
#include "game/GameplayEvents.h"
#include "game/content/GameplayConfig.h"
#include "game/content/ProgressSettingsScriptable.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"

// One verdict's parameter set: which fields of the tables and of the driver it reads.
struct GameStateController::Verdict {
    const char* name;
    int32_t ProgressSettingsScriptable::*reward;
    float ProgressSettingsScriptable::*progress;
    std::string DriverScriptable::*driverText;
    std::vector<std::string> GameplayConfig::*fallbackTexts;
    RoundResults result;
    bool badWhenOffenceGoesFree; // let go: BAD for an offender; fine or arrest: BAD for an innocent driver
    GameStates newState;
};

namespace {

const ProgressSettingsScriptable* TableFor(const GameplayConfig& config, InvestigationType type) {
    switch (type) {
    case InvestigationType::LET_GO:
        return config.letGoSettings;
    case InvestigationType::FINE:
        return config.finedSettings;
    case InvestigationType::ARREST:
        return config.arrestSettings;
    default:
        return nullptr;
    }
}

bool IsOffender(InvestigationType type) {
    return type == InvestigationType::FINE || type == InvestigationType::ARREST;
}

LevelManager* Levels() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->levelManager() : nullptr;
}

bool IsTargetCar(const DriverScriptable* driver) {
    LevelManager* levels = Levels();
    const RoundScriptable* round = levels != nullptr ? levels->GetCurrentRoundData() : nullptr;
    if (round == nullptr) {
        return false;
    }
    for (const DriverScriptable* target : round->targetCars) {
        if (target == driver) {
            return true;
        }
    }
    return false;
}

} // namespace

void GameStateController::SetState(GameStates state) {
    m_currentState = state;
    switch (state) {
    case GameStates::INVESTIGATION_SCENE: {
        m_verdictGiven = false;
        const GameManager* manager = GameManager::Instance();
        m_investigatedDriver = manager != nullptr ? manager->GetInteractedCar() : nullptr;
        break;
    }
    case GameStates::INTRO:
    case GameStates::MISSION_INTRO:
    case GameStates::COP_SCENE:
        BeginRound();
        break;
    default:
        break;
    }
    GameplayEvents::SendGameStateChangedEvent(state);
    engine::Log::Message("STATE: " + EnumName(m_currentState));
}

void GameStateController::BeginRound() {
    m_roundDecided = false;
    m_investigatedDriver = nullptr;
}

bool GameStateController::RefuseWhenDecided(const char* what) const {
    if (!m_roundDecided) {
        return false;
    }
    engine::Log::Warning(fmt::format("{} ignored: this round is already decided ({})", what, EnumName(m_currentState)));
    return true;
}

bool GameStateController::RefuseDuringInvestigation(const char* what) const {
    if (m_currentState != GameStates::INVESTIGATION_SCENE) {
        return false;
    }
    engine::Log::Warning(fmt::format("{} ignored: the stopped driver is being judged", what));
    return true;
}

void GameStateController::SetIntro() {
    SetState(GameStates::INTRO);
}

void GameStateController::SetMissionIntroState() {
    LevelManager* levels = Levels();
    const RoundScriptable* round = levels != nullptr ? levels->GetCurrentRoundData() : nullptr;
    SetState(round != nullptr && round->HasMissionIntro() ? GameStates::MISSION_INTRO : GameStates::COP_SCENE);
}

void GameStateController::SetCopScene() {
    SetState(GameStates::COP_SCENE);
}

void GameStateController::SetInvestigationState() {
    if (RefuseWhenDecided("Investigation")) {
        return;
    }
    if (m_currentState == GameStates::INVESTIGATION_SCENE) {
        engine::Log::Warning("Investigation ignored: one is open");
        return;
    }
    FadeTransition* fade = m_fadeTransition.Get();
    if (fade == nullptr) {
        SetState(GameStates::INVESTIGATION_SCENE);
        return;
    }
    // A request while the fade runs is dropped by the fade, callback and all. The round may be decided
    // (a car lost, a chase failed) while the screen goes black: then the investigation does not open.
    fade->DoFade([self = engine::Ref<GameStateController>(this)] {
        GameStateController* live = self.Get();
        if (live != nullptr && !live->RefuseWhenDecided("Investigation") &&
            live->m_currentState != GameStates::INVESTIGATION_SCENE) {
            live->SetState(GameStates::INVESTIGATION_SCENE);
        }
    });
}

void GameStateController::SetLetGoState() {
    static const Verdict verdict{"let go",
                                 &ProgressSettingsScriptable::letGoReward,
                                 &ProgressSettingsScriptable::letGoProgress,
                                 &DriverScriptable::letGoText,
                                 &GameplayConfig::letGoTexts,
                                 RoundResults::LET_GO,
                                 true,
                                 GameStates::LET_GO};
    GiveVerdict(verdict);
}

void GameStateController::SetFinedState() {
    static const Verdict verdict{"fine",
                                 &ProgressSettingsScriptable::finedReward,
                                 &ProgressSettingsScriptable::fineProgress,
                                 &DriverScriptable::finedText,
                                 &GameplayConfig::finedTexts,
                                 RoundResults::FINED,
                                 false,
                                 GameStates::FINED};
    GiveVerdict(verdict);
}

void GameStateController::SetArrestState() {
    static const Verdict verdict{"arrest",
                                 &ProgressSettingsScriptable::arrestedReward,
                                 &ProgressSettingsScriptable::arrestProgress,
                                 &DriverScriptable::arrestedText,
                                 &GameplayConfig::arrestedTexts,
                                 RoundResults::ARRESTED,
                                 false,
                                 GameStates::ARRESTED};
    GiveVerdict(verdict);
}

void GameStateController::GiveVerdict(const Verdict& verdict) {
    if (m_verdictGiven) {
        engine::Log::Warning(fmt::format("Verdict \"{}\" ignored: this investigation is already judged", verdict.name));
        return;
    }
    if (RefuseWhenDecided("Verdict")) {
        return;
    }
    GameManager* manager = GameManager::Instance();
    const GameplayConfig* config = GameplayConfig::Instance();
    // The driver on the laptop is judged, even if another car has been hit or spiked since it opened.
    const DriverScriptable* driver = manager != nullptr ? manager->GetInteractedCar() : nullptr;
    if (m_currentState == GameStates::INVESTIGATION_SCENE && m_investigatedDriver != nullptr && driver != nullptr) {
        driver = m_investigatedDriver;
    }
    if (driver == nullptr || config == nullptr) {
        engine::Log::Error(fmt::format("Verdict \"{}\" ignored: no driver is being investigated", verdict.name));
        return;
    }
    const ProgressSettingsScriptable* table = TableFor(*config, driver->investigationType);
    if (table == nullptr) {
        engine::Log::Error(fmt::format("Verdict \"{}\" ignored: {} has no verdict table for investigation type {}",
                                       verdict.name, driver->carName, EnumName(driver->investigationType)));
        return;
    }
    m_verdictGiven = true;
    m_roundDecided = true;

    const int32_t reward = table->*verdict.reward;
    const std::string& ownText = driver->*verdict.driverText;
    const std::vector<std::string>& fallback = config->*verdict.fallbackTexts;
    std::string displayText = ownText;
    if (displayText.empty() && !fallback.empty()) {
        displayText = fallback[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fallback.size())))];
    }
    const float bonus = IsTargetCar(driver) ? config->correctTargetBonus : 1.0f;
    const float rawMoney = bonus * static_cast<float>(reward);
    const int32_t money = static_cast<int32_t>(std::floor(rawMoney));

    manager->IncrementMoneyEarned(money);
    if (ZBGameplay::SimpleBank* bank = ZBGameplay::SimpleBank::Instance()) {
        bank->AddMoney(money, "none");
    }
    if (LevelManager* levels = manager->levelManager()) {
        levels->IncrementProgress(bonus * (table->*verdict.progress));
    }
    const bool offender = IsOffender(driver->investigationType);
    const bool bad = verdict.badWhenOffenceGoesFree ? offender : !offender;
    GameplayEvents::SendVerdictJudged(verdict.result, driver->investigationType);
    GameplayEvents::SendAnswerRatingEvent(bad ? RatingTypes::BAD : RatingTypes::GOOD, money, displayText);

    const std::string line = m_textGenerator.Generate(driver, verdict.result) + "/$" + std::to_string(money);
    if (rawMoney > 0.0f) {
        manager->AddLevelCompleteDetailsGood(line);
    } else {
        manager->AddLevelCompleteDetailsBad(line);
    }
    StartRoutine(NextRoundAfterVerdict());
    SetState(verdict.newState);
}

engine::Routine GameStateController::NextRoundAfterVerdict() {
    co_await engine::WaitForSeconds{NEXT_ROUND_TIME};
    SetRoundComplete();
}

void GameStateController::SetRoundComplete() {
    if (LevelManager* levels = Levels()) {
        levels->IncrementRound();
    }
    SetState(GameStates::ROUND_COMPLETE);
}

void GameStateController::SetRoundFailed(float progress, const DriverScriptable* driver, RoundResults result,
                                         float nextRoundDelay) {
    if (RefuseWhenDecided("Lost round") || RefuseDuringInvestigation("Lost round")) {
        return;
    }
    m_roundDecided = true;
    StartRoutine(RoundFailedRoutine(progress, driver, result, nextRoundDelay));
    SetState(GameStates::ROUND_FAILED);
}

engine::Routine GameStateController::RoundFailedRoutine(float progress, const DriverScriptable* driver,
                                                        RoundResults result, float nextRoundDelay) {
    GameManager* manager = GameManager::Instance();
    const GameplayConfig* config = GameplayConfig::Instance();
    if (result != RoundResults::NONE && manager != nullptr) {
        int32_t coins = 0;
        if (config != nullptr && result == RoundResults::ESCAPED) {
            coins = config->escapedCoinReward;
        } else if (config != nullptr && result == RoundResults::CRASHED_INTO) {
            coins = config->crashedCoinReward;
        }
        const std::string line = m_textGenerator.Generate(driver, result) + "/$" + std::to_string(coins);
        if (coins >= 1) {
            manager->AddLevelCompleteDetailsGood(line);
        } else {
            manager->AddLevelCompleteDetailsBad(line);
        }
    }
    if (LevelManager* levels = Levels()) {
        levels->IncrementProgress(progress);
    }
    co_await engine::WaitForSeconds{nextRoundDelay};
    if (LevelManager* levels = Levels()) {
        levels->IncrementRound();
    }
}

void GameStateController::SetMissionFailedState() {
    if (RefuseWhenDecided("Failed mission") || RefuseDuringInvestigation("Failed mission")) {
        return;
    }
    m_roundDecided = true;
    StartRoutine(MissionFailedRoutine());
    SetState(GameStates::MISSION_FAILED);
}

engine::Routine GameStateController::MissionFailedRoutine() {
    co_await engine::WaitForSeconds{MISSION_FAILED_TIME};
    if (GameManager* manager = GameManager::Instance()) {
        manager->AddLevelCompleteDetailsBad("Mission Failed/$0");
    }
    const GameplayConfig* config = GameplayConfig::Instance();
    if (LevelManager* levels = Levels()) {
        levels->IncrementProgress(config != nullptr ? config->escapedProgress : 0.0f);
        levels->IncrementRound();
    }
}

void GameStateController::SetLevelComplete() {
    SetState(GameStates::LEVEL_COMPLETE);
}
