#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "framework/gameplay/GameProgressManager.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarTypeTag.h"
#include "game/actors/CarsManager.h"
#include "game/actors/Player.h"
#include "game/actors/SpikesController.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/content/MissionScriptable.h"
#include "game/content/RoundScriptable.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/session/LevelManager.h"
#include "ui/LaptopCanvas.h"

namespace app {

namespace {

const char* START_BUTTON = "Canvas/StartScreen/StartButton";
const char* SCAN_BUTTON = "Canvas/GameScreen/CopScene/ScanButton/Disc";
const char* PULL_OVER_BUTTON = "Canvas/GameScreen/CopScene/PullOverButton/Disc";
const char* SPIKES_BUTTON = "Canvas/GameScreen/CopScene/SpikesButton/Disc";
const char* LET_GO_BUTTON = "Canvas/GameScreen/InvestigationScene/LetGoButton";
const char* FINE_BUTTON = "Canvas/GameScreen/InvestigationScene/FineButton";
const char* ARREST_BUTTON = "Canvas/GameScreen/InvestigationScene/ArrestButton";
const char* LEVEL_COMPLETE_SCREEN = "Canvas/LevelCompleteScreen";
const char* CONTINUE_BUTTON = "Canvas/LevelCompleteScreen/Card/ContinueButton";
const char* GAME_OVER_BUTTON = "Canvas/GameOverScreen/Card/Button";
const char* SCAN_BUTTON_HINT = "Canvas/GameScreen/Hints/ScanButtonHint";
const char* PULL_OVER_HINT = "Canvas/GameScreen/Hints/PullOverHint";
const char* SPIKES_HINT = "Canvas/GameScreen/Hints/SpikesHint";

// A person needs a moment to take in a screen before tapping it.
constexpr double SCREEN_REACTION = 0.6;
// The information pop-up (a failed save, for one) sits above every screen until its OK is tapped.
constexpr const char* INFO_POPUP_OK = "Bootstrap/CoreCanvas/PopUpInfo/Panel/OkButton";
constexpr double BUTTON_REACTION = 0.35;
constexpr double RECORD_READING = 0.8; // from the moment the laptop has shown the whole record
// A state that lasts longer than this (unscaled seconds) means the game is stuck.
constexpr double STATE_TIMEOUT = 240.0;

// Where on the screen the finger grips the road to turn the laser (fractions of the screen).
constexpr float GRIP_X = 0.5f;
constexpr float GRIP_Y = 0.55f;
constexpr float GRIP_MIN_X = 0.15f;
constexpr float GRIP_MAX_X = 0.85f;
constexpr float MAX_STEP = 0.04f; // of the screen width per frame

// The pull-over must end 5 to 35 units before the car; the patrol car needs about this long to get
// out into the lane, so the button is pressed when the car is that much farther away.
constexpr float PULL_OVER_ARRIVAL_GAP = 20.0f;
constexpr float PULL_OVER_DRIVE_OUT_TIME = 0.5f;
// Nobody pulls out in front of a car that is about to pass alongside.
constexpr float ALONGSIDE_CLEARANCE = 10.0f;
// The strip is laid once the robber is this far (or nearer) ahead of it.
constexpr float SPIKES_LAY_DISTANCE = 70.0f;

bool ActiveAt(engine::World& world, const char* path) {
    engine::GameObject* object = world.FindByPath(path);
    return object != nullptr && object->activeInHierarchy();
}

// The registry of the cars on the road, as the game manager knows it.
const CarsManager* Traffic() {
    const GameManager* manager = GameManager::Instance();
    const engine::GameObject* object = manager != nullptr ? manager->carsManager() : nullptr;
    return object != nullptr ? object->GetComponent<CarsManager>() : nullptr;
}

// The round on the road now.
const RoundScriptable* CurrentRound() {
    const GameManager* manager = GameManager::Instance();
    const LevelManager* levels = manager != nullptr ? manager->levelManager() : nullptr;
    return levels != nullptr ? levels->GetCurrentRoundData() : nullptr;
}

// Units per second of a car showing `speed` on its read-out.
float WorldSpeed(float speed) {
    const GameplayConfig* config = GameplayConfig::Instance();
    return speed / Car::SPEED_MULTIPLIER * (config != nullptr ? config->speedMultiplier : 1.0f);
}

} // namespace

Autoplay::Autoplay(int days, AutoplaySkill skill, uint32_t seed, std::ostream& out)
    : m_daysWanted(std::max(days, 1)), m_skill(skill), m_random(seed), m_out(out) {
    m_subState = GameplayEvents::GameStateChangedEvent.Subscribe([this](GameStates s) { OnStateChanged(s); });
    m_subRating = GameplayEvents::AnswerRating.Subscribe(
        [this](RatingTypes r, int32_t reward, const std::string& text) { OnAnswerRating(r, reward, text); });
    m_subEscaped = GameplayEvents::EscapedEvent.Subscribe([this] { OnEscaped(); });
    m_subCrashed = GameplayEvents::PlayerCrashedEvent.Subscribe([this] { OnCrashed(); });
    m_subRecord = GameplayEvents::RecordShown.Subscribe([this] { OnRecordShown(); });
}

Autoplay::~Autoplay() {
    GameplayEvents::GameStateChangedEvent.Unsubscribe(m_subState);
    GameplayEvents::AnswerRating.Unsubscribe(m_subRating);
    GameplayEvents::EscapedEvent.Unsubscribe(m_subEscaped);
    GameplayEvents::PlayerCrashedEvent.Unsubscribe(m_subCrashed);
    GameplayEvents::RecordShown.Unsubscribe(m_subRecord);
}

double Autoplay::Now() const {
    return engine::Time::unscaledTimeAsDouble();
}

// --- what the game announces -----------------------------------------------------------------------

void Autoplay::OnStateChanged(GameStates state) {
    const GameStates previous = m_state;
    m_state = state;
    m_stateSince = Now();
    switch (state) {
    case GameStates::INTRO:
        FinishRound();
        if (m_continueClicked) {
            // The next day is on the road: the finished one is in the save store.
            m_continueClicked = false;
            ++m_daysCompleted;
            if (m_daysCompleted >= m_daysWanted) {
                m_finished = true;
                m_out << fmt::format("autoplay: {} {} complete, ${} earned\n", m_daysCompleted,
                                     m_daysCompleted == 1 ? "day" : "days", m_totalMoney)
                      << std::flush;
            }
        }
        if (previous != GameStates::INTRO || m_day == 0) {
            // The day the player sees on the start screen and the HUD, not the authored level it plays
            // (past the tenth day the levels loop).
            m_day = ZBGameplay::GameProgressManager::Instance() != nullptr
                        ? ZBGameplay::GameProgressManager::CurrentLevel() + 1
                        : m_day + 1;
            m_round = 0;
            m_good = 0;
            m_bad = 0;
            m_dayReported = false;
        }
        break;
    case GameStates::MISSION_INTRO:
    case GameStates::COP_SCENE:
        if (previous == GameStates::MISSION_INTRO && state == GameStates::COP_SCENE) {
            break; // the same round, after the radio message
        }
        FinishRound();
        ++m_round;
        m_record = RoundRecord{};
        m_record.open = true;
        m_pullOverAsked = false;
        m_spikesAsked = false;
        m_verdictGiven = false;
        m_investigationSince = -1.0;
        m_recordShownAt = -1.0;
        if (m_round > MAX_ROUNDS_PER_DAY) {
            m_out << fmt::format("day {} is stuck: {} rounds without finishing it\n", m_day, m_round - 1) << std::flush;
            m_failed = true;
            m_finished = true;
        }
        break;
    case GameStates::INVESTIGATION_SCENE:
        m_investigationSince = Now();
        m_recordShownAt = -1.0;
        if (GameManager* manager = GameManager::Instance()) {
            if (const DriverScriptable* driver = manager->GetInteractedCar()) {
                m_record.car = driver->carName;
            }
        }
        break;
    case GameStates::LET_GO:
    case GameStates::FINED:
    case GameStates::ARRESTED:
        m_record.outcome = EnumName(state);
        break;
    case GameStates::ROUND_FAILED:
        if (m_record.outcome.empty()) {
            m_record.outcome = m_record.action == "crashed" ? "CRASHED" : "ESCAPED";
            if (m_record.action.empty()) {
                m_record.action = "missed";
            }
            m_record.good = false;
            m_record.money = 0;
        }
        break;
    case GameStates::MISSION_FAILED:
        m_record.action = "got away";
        m_record.outcome = "MISSION_FAILED";
        m_record.good = false;
        m_record.money = 0;
        break;
    case GameStates::LEVEL_COMPLETE:
        FinishRound();
        break;
    default:
        break;
    }
}

void Autoplay::OnAnswerRating(RatingTypes rating, int32_t reward, const std::string&) {
    m_record.good = rating == RatingTypes::GOOD;
    m_record.money = reward;
}

void Autoplay::OnEscaped() {
    if (m_record.action == "pulled over" || m_record.action.empty()) {
        m_record.action = "escaped";
    }
}

void Autoplay::OnCrashed() {
    m_record.action = "crashed";
}

void Autoplay::OnRecordShown() {
    m_recordShownAt = Now();
}

void Autoplay::FinishRound() {
    if (!m_record.open || m_record.outcome.empty()) {
        m_record.open = false;
        return;
    }
    m_record.open = false;
    const GameManager* manager = GameManager::Instance();
    const LevelManager* levels = manager != nullptr ? manager->levelManager() : nullptr;
    const float progress = levels != nullptr ? levels->GetProgress() : 0.0f;
    const std::string car = m_record.car.empty() ? "A car" : m_record.car;
    m_out << fmt::format("day {} round {}: {} {} -> {} {} ${:+d} progress {:.2f}\n", m_day, m_round, car,
                         m_record.action, m_record.outcome, m_record.good ? "GOOD" : "BAD", m_record.money, progress)
          << std::flush;
    (m_record.good ? m_good : m_bad) += 1;
}

// --- acting ------------------------------------------------------------------------------------------

void Autoplay::BeforeFrame(engine::World& world) {
    if (m_finished) {
        return;
    }
    m_releasedThisFrame = false;
    Play(world);
}

bool Autoplay::Click(engine::World& world, const std::string& path) {
    if (m_pointerDown) {
        ReleasePointer();
        return false;
    }
    if (m_releasedThisFrame) {
        return false;
    }
    std::string error;
    if (!engine::InputScript::Click(world, path, error)) {
        return false;
    }
    m_lastClick = Now();
    engine::Log::Debug("Autoplay clicks " + path);
    return true;
}

void Autoplay::ReleasePointer() {
    if (m_pointerDown) {
        engine::Input::PointerUp();
        m_pointerDown = false;
        m_releasedThisFrame = true;
    }
}

void Autoplay::Play(engine::World& world) {
    if (Waited(m_stateSince, STATE_TIMEOUT)) {
        m_out << fmt::format("day {} round {} is stuck in {}\n", m_day, m_round, EnumName(m_state)) << std::flush;
        m_failed = true;
        m_finished = true;
        return;
    }
    if (ActiveAt(world, INFO_POPUP_OK)) {
        // Read, then dismissed, as a player would; the game goes on underneath.
        ReleasePointer();
        if (m_popUpSince < 0.0) {
            m_popUpSince = Now();
        }
        if (Waited(m_popUpSince, SCREEN_REACTION) && Click(world, INFO_POPUP_OK)) {
            m_popUpSince = -1.0;
        }
        return;
    }
    m_popUpSince = -1.0;
    if (ActiveAt(world, LEVEL_COMPLETE_SCREEN)) {
        PlayLevelComplete(world);
        return;
    }
    if (ActiveAt(world, "Canvas/GameOverScreen")) {
        ReleasePointer();
        if (Waited(m_stateSince, SCREEN_REACTION)) {
            Click(world, GAME_OVER_BUTTON);
        }
        return;
    }
    if (ActiveAt(world, "Canvas/StartScreen")) {
        PlayStartScreen(world);
        return;
    }
    if (PlayHint(world)) {
        return;
    }
    switch (m_state) {
    case GameStates::COP_SCENE:
        PlayPatrol(world);
        break;
    case GameStates::INVESTIGATION_SCENE:
        PlayInvestigation(world);
        break;
    default:
        ReleasePointer();
        break;
    }
}

void Autoplay::PlayStartScreen(engine::World& world) {
    ReleasePointer();
    if (Waited(m_stateSince, SCREEN_REACTION) && Waited(m_lastClick, SCREEN_REACTION)) {
        Click(world, START_BUTTON);
    }
}

void Autoplay::PlayLevelComplete(engine::World& world) {
    ReleasePointer();
    if (!m_dayReported) {
        m_dayReported = true;
        const GameManager* manager = GameManager::Instance();
        const int32_t earned = manager != nullptr ? manager->moneyEarnedThisLevel() : 0;
        m_totalMoney += earned;
        m_out << fmt::format("day {} complete: ${} earned, {} good, {} bad\n", m_day, earned, m_good, m_bad)
              << std::flush;
        m_stateSince = Now();
    }
    if (!m_continueClicked && Waited(m_stateSince, SCREEN_REACTION * 2.0) && Click(world, CONTINUE_BUTTON)) {
        m_continueClicked = true;
    }
}

bool Autoplay::PlayHint(engine::World& world) {
    const char* button = nullptr;
    if (ActiveAt(world, SCAN_BUTTON_HINT)) {
        button = SCAN_BUTTON;
    } else if (ActiveAt(world, PULL_OVER_HINT)) {
        button = PULL_OVER_BUTTON;
        m_pullOverAsked = true;
        m_record.action = "pulled over";
    } else if (ActiveAt(world, SPIKES_HINT)) {
        button = SPIKES_BUTTON;
        m_spikesAsked = true;
        m_record.action = "spiked";
    } else {
        // The laser hint goes when the finger touches the road: the patrol logic does that.
        return false;
    }
    if (Waited(m_lastClick, BUTTON_REACTION)) {
        Click(world, button);
    }
    return true;
}

void Autoplay::SteerLaser(const Player& player, const glm::vec3& target) {
    const engine::GameObject* start = player.m_laserStartPos.Get();
    if (start == nullptr) {
        return;
    }
    const float w = static_cast<float>(std::max(engine::Input::screenWidth(), 1));
    const float h = static_cast<float>(std::max(engine::Input::screenHeight(), 1));
    if (!m_pointerDown) {
        if (m_releasedThisFrame) {
            return;
        }
        m_pointer = glm::vec2(GRIP_X * w, GRIP_Y * h);
        engine::Input::PointerDown(m_pointer);
        m_pointerDown = true;
        return;
    }
    // The beam points along the laser's right axis: yaw θ turns +x towards -z.
    const glm::vec3 d = target - start->transform().position();
    const float wanted = std::clamp(glm::degrees(std::atan2(-d.z, d.x)), Player::MIN_ANGLE, Player::MAX_ANGLE);
    const float error = wanted - player.laserAngle();
    // The laser turns by (dx - dy) × its drag gain, dx in screen widths.
    const float step = std::clamp(error / Player::LASER_DRAG_GAIN, -MAX_STEP, MAX_STEP);
    const float x = m_pointer.x / w + step;
    if (x < GRIP_MIN_X || x > GRIP_MAX_X) {
        // Out of room on the screen: lift the finger and grip again in the middle.
        ReleasePointer();
        return;
    }
    if (std::abs(step) > 1e-5f) {
        m_pointer.x = x * w;
        engine::Input::PointerMove(m_pointer);
    }
}

bool Autoplay::IsRobber(const Car& car) const {
    const RoundScriptable* round = CurrentRound();
    if (round == nullptr || round->mission == nullptr || round->mission->missionType != MissionType::COP_CHASE) {
        return false;
    }
    const AssetsConfig* assets = AssetsConfig::Instance();
    return assets == nullptr || car.GetDriverDetails() != assets->PoliceDriver;
}

// What the road shows of a car: the dispatch's target, a fault on the car or a red read-out, an amber
// read-out, or nothing.
int Autoplay::Suspicion(const Car& car) const {
    int level = 0;
    if (const RoundScriptable* round = CurrentRound()) {
        const auto& targets = round->targetCars;
        if (std::find(targets.begin(), targets.end(), car.GetDriverDetails()) != targets.end()) {
            return 3;
        }
    }
    for (const engine::Ref<CarTypeTag>& tag : car.m_carTags) {
        if (const CarTypeTag* t = tag.Get();
            t != nullptr && t->gameObject().activeSelf() && t->carTag() != CarType::NORMAL) {
            level = 2;
        }
    }
    if (!car.CanScan()) {
        if (const engine::Image* ring = car.m_speedFillImage.Get()) {
            if (ring->color() == car.m_badSpeedColour) {
                level = std::max(level, 2);
            } else if (ring->color() == car.m_medSpeedColour) {
                level = std::max(level, 1);
            }
        }
    }
    return level;
}

Car* Autoplay::ChooseScanTarget(const Player& player) const {
    const CarsManager* cars = Traffic();
    if (cars == nullptr) {
        return nullptr;
    }
    const glm::vec3 me = player.transform().position();
    Car* best = nullptr;
    for (Car* car : cars->cars()) {
        const glm::vec3 p = car->transform().position();
        if (!car->CanScan() || car->state() != Car::States::MOVE_FORWARDS || p.z < me.z + 12.0f ||
            p.z > me.z + Player::LASER_MAX_DISTANCE * 0.8f) {
            continue;
        }
        if (best == nullptr || p.z < best->transform().position().z) {
            best = car;
        }
    }
    return best;
}

Car* Autoplay::ChoosePullOverTarget(const Player& player) const {
    const CarsManager* cars = Traffic();
    if (cars == nullptr) {
        return nullptr;
    }
    // The manoeuvre always goes for the nearest car still to come; it is worth it only for a suspect.
    Car* nearest = cars->GetClosestCar(player.transform().position());
    if (nearest == nullptr || nearest->state() != Car::States::MOVE_FORWARDS) {
        return nullptr;
    }
    // Dispatch's target is worth waiting for; otherwise anything the road gives away.
    const RoundScriptable* round = CurrentRound();
    int wanted = round != nullptr && !round->targetCars.empty() ? 3 : 1;
    const size_t drivers = round != nullptr ? round->drivers.size() : 0;
    if (drivers > 0 && cars->registeredCount() >= 2 * drivers) {
        wanted = 0; // the round's traffic came round twice without a suspect: stop whoever comes
    }
    return Suspicion(*nearest) >= wanted ? nearest : nullptr;
}

void Autoplay::PlayPatrol(engine::World& world) {
    const GameManager* manager = GameManager::Instance();
    const engine::GameObject* playerObject = manager != nullptr ? manager->player() : nullptr;
    const Player* player = playerObject != nullptr ? playerObject->GetComponent<Player>() : nullptr;
    if (player == nullptr || m_pullOverAsked || m_spikesAsked) {
        ReleasePointer();
        return;
    }
    const glm::vec3 me = player->transform().position();

    // A chase: lay the strip in front of the robber.
    const CarsManager* cars = Traffic();
    if (cars != nullptr) {
        for (Car* car : cars->cars()) {
            if (!IsRobber(*car)) {
                continue;
            }
            float stripZ = me.z;
            if (const SpikesController* spikes = world.FindObjectOfType<SpikesController>()) {
                stripZ = spikes->transform().position().z;
            }
            const float ahead = car->transform().position().z - stripZ;
            if (ahead > 0.0f && ahead < SPIKES_LAY_DISTANCE && Waited(m_lastClick, BUTTON_REACTION) &&
                Click(world, SPIKES_BUTTON)) {
                m_spikesAsked = true;
                m_record.action = "spiked";
                m_record.car = car->GetDriverDetails() != nullptr ? car->GetDriverDetails()->carName : "";
            }
            return;
        }
    }

    if (player->state() == Player::States::IDLE) {
        ReleasePointer();
        if (Waited(m_stateSince, BUTTON_REACTION) && Waited(m_lastClick, BUTTON_REACTION)) {
            Click(world, SCAN_BUTTON);
        }
        return;
    }
    if (player->state() != Player::States::LASER) {
        ReleasePointer();
        return;
    }

    if (Car* suspect = ChoosePullOverTarget(*player)) {
        const float dz = suspect->transform().position().z - me.z;
        const float clickAt = PULL_OVER_ARRIVAL_GAP + WorldSpeed(suspect->currentSpeed()) * PULL_OVER_DRIVE_OUT_TIME;
        bool clear = true;
        if (cars != nullptr) {
            for (const Car* other : cars->cars()) {
                const float oz = other->transform().position().z - me.z;
                clear = clear && (other == suspect || std::abs(oz) > ALONGSIDE_CLEARANCE);
            }
        }
        if (clear && dz <= clickAt && dz > Player::MIN_PULL_OVER_DISTANCE + 8.0f) {
            if (Click(world, PULL_OVER_BUTTON)) {
                engine::Log::Debug(
                    fmt::format("Autoplay pulls over the car in lane {} {:.1f} ahead", suspect->lane(), dz));
                m_pullOverAsked = true;
                m_record.action = "pulled over";
                m_record.car = suspect->GetDriverDetails() != nullptr ? suspect->GetDriverDetails()->carName : "";
            }
            return;
        }
    }
    if (Car* next = ChooseScanTarget(*player)) {
        SteerLaser(*player, next->transform().position());
    } else {
        ReleasePointer();
    }
}

std::optional<Autoplay::Verdict> Autoplay::ReadVerdictFromLaptop(engine::World& world) const {
    const LaptopCanvas* laptop = world.FindObjectOfType<LaptopCanvas>();
    const engine::Text* text = laptop != nullptr ? laptop->m_text.Get() : nullptr;
    const GameManager* manager = GameManager::Instance();
    const GameStateController* states = manager != nullptr ? manager->stateController() : nullptr;
    const DriverScriptable* judged = states != nullptr ? states->investigatedDriver() : nullptr;
    // Read only what is on screen for the driver being judged, once it is all there.
    if (text == nullptr || !laptop->gameObject().activeInHierarchy() || !laptop->recordShown() || judged == nullptr ||
        laptop->shownDriver() != judged) {
        return std::nullopt;
    }
    // The record is one coloured line per fact; the worst colour shown is the verdict.
    const std::string medium = laptop->m_mediumColour.ToHexRGBA();
    const std::string good = laptop->m_goodColour.ToHexRGBA();
    Verdict verdict = Verdict::LetGo;
    int facts = 0;
    for (const engine::RichTextRun& run : engine::RichText::Parse(text->text(), engine::RichTextStyle{})) {
        if (!run.style.hasColor || run.text.find_first_not_of(" \n") == std::string::npos) {
            continue;
        }
        ++facts;
        const std::string colour = run.style.color.ToHexRGBA();
        if (colour == medium) {
            verdict = std::max(verdict, Verdict::Fine);
        } else if (colour != good) {
            verdict = Verdict::Arrest;
        }
    }
    if (facts == 0) {
        return std::nullopt;
    }
    return verdict;
}

Autoplay::Verdict Autoplay::Pick(Verdict deserved) {
    switch (m_skill) {
    case AutoplaySkill::Good:
        return deserved;
    case AutoplaySkill::Random:
        return static_cast<Verdict>(m_random() % 3);
    case AutoplaySkill::Bad:
        // The wrong verdict that still moves the day on: too soft on a criminal, too hard on a speeder,
        // a fine for the honest.
        return deserved == Verdict::Arrest ? Verdict::Fine
               : deserved == Verdict::Fine ? Verdict::Arrest
                                           : Verdict::Fine;
    }
    return deserved;
}

void Autoplay::PlayInvestigation(engine::World& world) {
    ReleasePointer();
    if (m_verdictGiven || m_investigationSince < 0.0 || m_recordShownAt < 0.0 ||
        !Waited(m_recordShownAt, RECORD_READING)) {
        return;
    }
    const std::optional<Verdict> deserved = ReadVerdictFromLaptop(world);
    if (!deserved) {
        return; // not readable yet: look again next frame
    }
    const Verdict verdict = Pick(*deserved);
    const char* button = verdict == Verdict::LetGo  ? LET_GO_BUTTON
                         : verdict == Verdict::Fine ? FINE_BUTTON
                                                    : ARREST_BUTTON;
    if (Click(world, button)) {
        m_verdictGiven = true;
    }
}

} // namespace app
