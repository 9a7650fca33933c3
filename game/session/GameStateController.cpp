/*
 * Runs the phases of a round and carries out verdicts and losses. The three verdict methods each
 * hand a parameter set to GiveVerdict, which either refuses or marks the round decided, pays,
 * saves, writes the summary line and schedules the next round. Lost rounds and failed missions set
 * the same decided flag and run their own routines. In all three paths progress is added before
 * LevelManager::IncrementRound, because that call compares progress with the target to choose
 * between another round and the level's end.
 */
#include "game/session/GameStateController.h"

#include <string>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "framework/core/Umbrella.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/SimpleBank.h"
#include "game/GameplayEvents.h"
#include "game/content/GameplayConfig.h"
#include "game/content/ProgressSettingsScriptable.h"
#include "game/session/GameManager.h"
#include "game/session/GameRules.h"
#include "game/session/LevelManager.h"

// One verdict's parameter set: the verdict given, and which fields of the driver and the config it reads.
struct GameStateController::Verdict {
    const char* name;
    InvestigationType given;
    // Pointers to members: the driver's own line and the config list used when that line is empty.
    // They let GiveVerdict serve all three verdicts without branching on the kind.
    std::string DriverScriptable::*driverText;
    std::vector<std::string> GameplayConfig::*fallbackTexts;
    RoundResults result;
    bool badWhenOffenceGoesFree; // let go: BAD for an offender; fine or arrest: BAD for an innocent driver
    GameStates newState;
};

namespace {

// LET_GO and NONE both count as innocent, but NONE does not get as far as the rating, since
// GiveVerdict needs a verdict table first.
bool IsOffender(InvestigationType type) {
    return type == InvestigationType::FINE || type == InvestigationType::ARREST;
}

// Null without a game manager or when the manager has no level manager, so callers test the
// result.
LevelManager* Levels() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->levelManager() : nullptr;
}

} // namespace

void GameStateController::SetState(GameStates state) {
    // Stored before the event goes out, so a listener that asks GetCurrentState already sees the
    // new phase.
    m_currentState = state;
    switch (state) {
    case GameStates::INVESTIGATION_SCENE: {
        // Cleared here and not in BeginRound: after one verdict, another needs a new
        // investigation, not just a new round. The driver is captured at the same moment, so a
        // later change of the interacted car does not change who is judged.
        m_verdictGiven = false;
        const GameManager* manager = GameManager::Instance();
        m_investigatedDriver = manager != nullptr ? manager->GetInteractedCar() : nullptr;
        break;
    }
    case GameStates::INTRO:
    case GameStates::MISSION_INTRO:
    case GameStates::COP_SCENE:
        // Runs before the event, so listeners already find the new round undecided and no driver
        // under investigation.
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
    // A missing manager or round also leads to COP_SCENE. Either state clears the decided flag
    // through SetState.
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
    // Without a fade the state changes within this call; with one it changes later, so a caller
    // cannot count on INVESTIGATION_SCENE when this returns.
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
                                 InvestigationType::LET_GO,
                                 &DriverScriptable::letGoText,
                                 &GameplayConfig::letGoTexts,
                                 RoundResults::LET_GO,
                                 true,
                                 GameStates::LET_GO};
    GiveVerdict(verdict);
}

void GameStateController::SetFinedState() {
    static const Verdict verdict{
        "fine", InvestigationType::FINE, &DriverScriptable::finedText, &GameplayConfig::finedTexts, RoundResults::FINED,
        false,  GameStates::FINED};
    GiveVerdict(verdict);
}

void GameStateController::SetArrestState() {
    static const Verdict verdict{"arrest",
                                 InvestigationType::ARREST,
                                 &DriverScriptable::arrestedText,
                                 &GameplayConfig::arrestedTexts,
                                 RoundResults::ARRESTED,
                                 false,
                                 GameStates::ARRESTED};
    GiveVerdict(verdict);
}

void GameStateController::GiveVerdict(const Verdict& verdict) {
    // A repeated verdict stops here; the next test catches a round already ended by a loss or a
    // failed mission.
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
    // The captured driver takes over only while the investigation is open and an interacted car
    // still exists; otherwise the interacted car is the one judged.
    if (m_currentState == GameStates::INVESTIGATION_SCENE && m_investigatedDriver != nullptr && driver != nullptr) {
        driver = m_investigatedDriver;
    }
    // A non-null driver also proves that manager is non-null, which the unchecked uses of manager
    // below rely on.
    if (driver == nullptr || config == nullptr) {
        engine::Log::Error(fmt::format("Verdict \"{}\" ignored: no driver is being investigated", verdict.name));
        return;
    }
    const ProgressSettingsScriptable* table = GameRules::VerdictTable(*config, driver->investigationType);
    if (table == nullptr) {
        engine::Log::Error(fmt::format("Verdict \"{}\" ignored: {} has no verdict table for investigation type {}",
                                       verdict.name, driver->carName, EnumName(driver->investigationType)));
        return;
    }
    // Set after the last refusal, so a verdict turned down for a missing driver or table leaves
    // the round open for another try. Set before the first payment, so a listener that calls back
    // with a second verdict is refused and nothing is paid twice.
    m_verdictGiven = true;
    m_roundDecided = true;

    const std::string& ownText = driver->*verdict.driverText;
    const std::vector<std::string>& fallback = config->*verdict.fallbackTexts;
    std::string displayText = ownText;
    // The driver's own text wins. The random index is valid only as long as Range leaves out its
    // upper bound, and an empty list must not reach it.
    if (displayText.empty() && !fallback.empty()) {
        displayText = fallback[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fallback.size())))];
    }
    LevelManager* levels = manager->levelManager();
    // A missing level manager or round gives bonus 1, so the verdict still pays the plain table
    // value.
    const float bonus =
        GameRules::TargetBonus(*config, levels != nullptr ? levels->GetCurrentRoundData() : nullptr, driver);
    const GameRules::VerdictOutcome outcome = GameRules::Judge(*table, verdict.given, bonus);
    const int32_t money = outcome.money;

    // The manager's earned total and the bank are separate sums; without a bank only the first one
    // is updated.
    manager->IncrementMoneyEarned(money);
    if (ZBGameplay::SimpleBank* bank = ZBGameplay::SimpleBank::Instance()) {
        bank->AddMoney(money, "none");
    }
    if (levels != nullptr) {
        levels->IncrementProgress(outcome.progress);
    }
    // Checkpoint: the verdict has paid.
    if (ZBCore::Umbrella::Instance().Core() != nullptr) {
        ZBCore::Zorbel::Save();
    }
    // The rating asks only whether the driver was an offender, not whether the verdict matched. A
    // fine for a driver due an arrest has offender true and bad false, so it rates GOOD, while the
    // pay still comes from the arrest table's fine row. Letting that driver go makes bad true.
    const bool offender = IsOffender(driver->investigationType);
    const bool bad = verdict.badWhenOffenceGoesFree ? offender : !offender;
    GameplayEvents::SendVerdictJudged(verdict.result, driver->investigationType);
    GameplayEvents::SendAnswerRatingEvent(bad ? RatingTypes::BAD : RatingTypes::GOOD, money, displayText);

    const std::string line = m_textGenerator.Generate(driver, verdict.result) + "/$" + std::to_string(money);
    // The unrounded amount decides: 0.5 pays 0 and its line ends in "/$0", yet it joins the good
    // lines. The rating plays no part here, so a BAD verdict with a positive reward is also listed
    // as good.
    if (outcome.rawMoney > 0.0f) {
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
    // Advances first, so when the level is finished LEVEL_COMPLETE is raised inside this call and
    // ROUND_COMPLETE follows it.
    if (LevelManager* levels = Levels()) {
        levels->IncrementRound();
    }
    SetState(GameStates::ROUND_COMPLETE);
}

void GameStateController::SetRoundFailed(float progress, const DriverScriptable* driver, RoundResults result,
                                         float nextRoundDelay) {
    // The second test is skipped when the first refuses, so a refusal logs one warning, not two.
    if (RefuseWhenDecided("Lost round") || RefuseDuringInvestigation("Lost round")) {
        return;
    }
    // Set before the routine starts, so a second loss arriving during the delay is refused and
    // cannot advance the round again.
    m_roundDecided = true;
    StartRoutine(RoundFailedRoutine(progress, driver, result, nextRoundDelay));
    SetState(GameStates::ROUND_FAILED);
}

engine::Routine GameStateController::RoundFailedRoutine(float progress, const DriverScriptable* driver,
                                                        RoundResults result, float nextRoundDelay) {
    GameManager* manager = GameManager::Instance();
    const GameplayConfig* config = GameplayConfig::Instance();
    // NONE loses the round without a summary line; progress, the save and the next round still
    // follow.
    if (result != RoundResults::NONE && manager != nullptr) {
        int32_t coins = 0;
        if (config != nullptr && result == RoundResults::ESCAPED) {
            coins = config->escapedCoinReward;
        } else if (config != nullptr && result == RoundResults::CRASHED_INTO) {
            coins = config->crashedCoinReward;
        }
        const std::string line = m_textGenerator.Generate(driver, result) + "/$" + std::to_string(coins);
        // Results other than ESCAPED and CRASHED_INTO keep 0 coins and so land in the bad list, as
        // does a configured reward below 1.
        if (coins >= 1) {
            manager->AddLevelCompleteDetailsGood(line);
        } else {
            manager->AddLevelCompleteDetailsBad(line);
        }
    }
    if (LevelManager* levels = Levels()) {
        levels->IncrementProgress(progress);
    }
    // Checkpoint: the round is lost.
    if (ZBCore::Umbrella::Instance().Core() != nullptr) {
        ZBCore::Zorbel::Save();
    }
    co_await engine::WaitForSeconds{nextRoundDelay};
    // Looked up again, not kept from before the wait, because the manager may have changed or gone
    // in the meantime.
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
    // Unlike in RoundFailedRoutine, the summary line and the progress come after the wait too, so
    // progress has not yet moved when MISSION_FAILED is raised.
    co_await engine::WaitForSeconds{MISSION_FAILED_TIME};
    if (GameManager* manager = GameManager::Instance()) {
        manager->AddLevelCompleteDetailsBad("Mission Failed/$0");
    }
    const GameplayConfig* config = GameplayConfig::Instance();
    if (LevelManager* levels = Levels()) {
        // Without a config the amount is 0, though level indexes 0 and 2 still move by their fixed
        // steps.
        levels->IncrementProgress(config != nullptr ? config->escapedProgress : 0.0f);
        levels->IncrementRound();
    }
}

// LevelManager::IncrementRound calls this once progress reaches the target. The state does not
// clear m_roundDecided, so a late loss stays refused until a new round begins.
void GameStateController::SetLevelComplete() {
    SetState(GameStates::LEVEL_COMPLETE);
}
