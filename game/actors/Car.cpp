/*
 * Runs one traffic car from its spawn until it leaves the road or its round is decided. Setup
 * fills in the driver and sets the car moving; after that Update drives a state machine whose
 * enter callbacks do the one-time work and whose update callbacks watch for the next step.
 * PullOver, Escape, SetCollided and the spike trigger switch the state from outside. Delayed
 * results reach the session through routines of the car. Progress along the road is measured
 * towards lower z, which is why the road thresholds are tested with "less than".
 */
#include "game/actors/Car.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Zorbel.h"
#include "game/Consts.h"
#include "game/GameplayEvents.h"
#include "game/actors/CarSpawnPoints.h"
#include "game/actors/CarsManager.h"
#include "game/actors/EmojisController.h"
#include "game/actors/PullOverPoints.h"
#include "game/actors/RoadEffects.h"
#include "game/camera/CameraManager.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/session/RoadSession.h"
#include "game/sound/GameSounds.h"

namespace {

using HapticType = ZBHaptics::Haptics::HapticType;

// Callers need no null check: without a loaded config they get one built from the defaults.
const GameplayConfig& Config() {
    static const GameplayConfig s_defaults;
    const GameplayConfig* config = GameplayConfig::Instance();
    return config != nullptr ? *config : s_defaults;
}

// Without the assets config the mask is empty, which leaves the traffic casts no layer to hit.
engine::LayerMask CarsMask() {
    const AssetsConfig* assets = AssetsConfig::Instance();
    return assets != nullptr ? assets->CarsLayer : engine::LayerMask::None();
}

} // namespace

Car::States Car::state() const {
    return m_stateMachine.machine ? static_cast<States>(m_stateMachine.machine->GetState()) : States::IDLE;
}

void Car::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(active);
    }
}

// Builds the state machine that Setup, Update and the state switches use without a check, so Awake
// has to run before them. Each state is registered with its enter callback, then its update
// callback; the last slot stays empty.
void Car::Awake() {
    transform().SetForward(m_moveDir);
    m_collider = GetComponent<engine::BoxCollider>();
    m_rigidbody = GetComponent<engine::Rigidbody>();
    auto& sm = m_stateMachine.machine.emplace(States::COUNT);
    sm.RegisterState(States::IDLE, {}, {}, {});
    sm.RegisterState(States::MOVE_FORWARDS, {}, [this] { MoveForwards(); }, {});
    sm.RegisterState(
        States::PULL_OVER, [this] { EnterPullOver(); }, [this] { UpdatePullOver(); }, {});
    sm.RegisterState(
        States::ESCAPE, [this] { EnterEscape(); }, [this] { UpdateEscape(); }, {});
    sm.RegisterState(States::INVESTIGATION, [this] { EnterInvestigation(); }, {}, {});
    sm.RegisterState(States::SPIKED, [this] { EnterSpiked(); }, {}, {});
    sm.RegisterState(
        States::COLLIDED, [this] { EnterCollided(); }, [this] { UpdateCollided(); }, {});
    sm.SetState(States::IDLE);
    // Subscribed from the copy's creation, not its first Start: a car spawned in the frame in which the
    // cop scene ends (before it has started) must freeze with the others.
    GameplayEvents::CopSceneFinishedEvent.Subscribe(this, &Car::Gameplay_CopSceneFinished);
    m_subscribed = true;
}

// Hides the number and shrinks the read-out to nothing. ScanCar scales the read-out up when a scan
// begins and shows the number when the scan locks.
void Car::Start() {
    if (engine::Text* text = m_speedText.Get()) {
        text->gameObject().SetActive(false);
    }
    if (engine::GameObject* root = m_speedIdentifier.Get()) {
        root->transform().SetLocalScale(glm::vec3(0.0f));
    }
}

void Car::OnDestroy() {
    // A car that reached the road's end was unregistered there already, so UnRegisterCar can get
    // the same car twice.
    if (CarsManager* cars = RoadSession::Get().carsManager()) {
        cars->UnRegisterCar(this);
    }
    if (m_subscribed) {
        GameplayEvents::CopSceneFinishedEvent.Unsubscribe(this, &Car::Gameplay_CopSceneFinished);
        m_subscribed = false;
    }
}

void Car::Setup(const DriverScriptable* driverData, int32_t currentLane) {
    ENGINE_FAIL_COND(driverData == nullptr);
    m_driverData = driverData;
    m_currentSpeed = static_cast<float>(driverData->speed);
    // The driver's own pace, kept apart because TrafficCheck changes m_currentSpeed and returns to
    // this value when the way ahead is clear.
    m_initialSpeed = m_currentSpeed;
    if (engine::Text* text = m_speedText.Get()) {
        text->SetText(std::to_string(static_cast<int64_t>(std::floor(m_currentSpeed))));
    }
    if (engine::Image* ring = m_speedFillImage.Get()) {
        ring->SetColor(m_scanningColour);
    }
    m_currentLane = currentLane;
    m_currentTypes = driverData->driverTypes;
    // All tags go off first, so that only those matching this driver's types end up shown; for
    // each type the first matching tag is taken.
    for (const engine::Ref<CarTypeTag>& tag : m_carTags) {
        if (CarTypeTag* t = tag.Get()) {
            t->gameObject().SetActive(false);
        }
    }
    for (CarType type : m_currentTypes) {
        for (const engine::Ref<CarTypeTag>& tag : m_carTags) {
            CarTypeTag* t = tag.Get();
            if (t != nullptr && t->carTag() == type) {
                t->gameObject().SetActive(true);
                break;
            }
        }
    }
    // Registered after speed, lane and types are filled in, so the manager gets a car that is
    // ready to be read.
    if (CarsManager* cars = RoadSession::Get().carsManager()) {
        cars->RegisterCar(this);
    }
    m_stateMachine.machine->SetState(States::MOVE_FORWARDS);
}

// The traffic check comes first so that MoveForwards already uses the speed chosen in this frame.
void Car::Update() {
    TrafficCheck();
    m_stateMachine.machine->Update();
    UpdateReadOutHiding();
}

// Looks for a car ahead and, if there is one, for a car beside. With the side taken, the speed of
// the car ahead is adopted; with the side free, the car changes lane, but only when the one ahead
// is slower. For example, at 60 behind a car doing 45, a free side leads to SwitchLane, and a car
// beside sets the speed to 45.
void Car::TrafficCheck() {
    const engine::LayerMask mask = CarsMask();
    const glm::vec3 forward = transform().forward();
    const glm::vec3 front = m_carFront ? m_carFront->transform().position() : transform().position();
    Car* ahead = nullptr;
    if (auto hit = engine::Physics::Raycast(front, forward, MATCH_SPEED_DISTANCE, mask)) {
        if (hit->gameObject != nullptr && hit->gameObject->CompareTag(Consts::TAG_CAR)) {
            ahead = CarOn(*hit->gameObject, m_aheadSeen);
        }
    }
    if (ahead == nullptr) {
        m_currentSpeed = m_initialSpeed;
        return;
    }
    const glm::vec3 halfExtents = m_collider ? m_collider->size() : glm::vec3(1.0f);
    const glm::vec3 center = transform().position() + glm::vec3(BOX_CAST_SIDE_OFFSET, 0.0f, 0.0f);
    Car* beside = nullptr;
    // Swept along world +x with no rotation, so the side that is tested does not depend on the
    // car's heading.
    if (auto hit = engine::Physics::BoxCast(center, halfExtents, glm::vec3(1.0f, 0.0f, 0.0f),
                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), MATCH_SPEED_DISTANCE, mask)) {
        if (hit->gameObject != nullptr) {
            beside = CarOn(*hit->gameObject, m_besideSeen);
        }
    }
    if (beside != nullptr) {
        // Matched in both directions: a faster car ahead also pulls this one's speed up.
        m_currentSpeed = ahead->m_currentSpeed;
    } else if (ahead->m_currentSpeed < m_currentSpeed) {
        SwitchLane();
    }
}

Car* Car::CarOn(engine::GameObject& object, engine::Ref<Car>& seen) {
    // Mostly the same car as last frame: answering from the reference spares a walk over that car's
    // components. Components are only ever appended, so the one found first then is first still.
    Car* car = seen.Get();
    // The remembered car counts only while it sits on the very object that was hit; otherwise the
    // lookup below decides and replaces it.
    if (car != nullptr && !car->isDestroyed() && &car->gameObject() == &object) {
        return car;
    }
    car = object.GetComponent<Car>();
    seen = car;
    return car;
}

// Measures the time since the last ScanCar, which resets the timer and clears m_hiding. That flag
// lets the outro start once per showing, and a read-out that is neither in its intro nor idling is
// left as it is.
void Car::UpdateReadOutHiding() {
    const float duration = Config().displayScanUIDuration;
    m_hideTimer += engine::Time::deltaTime();
    if (m_hideTimer >= duration && !m_hiding) {
        m_hiding = true;
        m_hideTimer = duration;
        if (ZBCore::UI::UIAnimator* readOut = m_canvasAnimator.Get()) {
            const std::string current = readOut->GetCurrentAnim();
            if (current == ANIM_SPEEDTEXTINTRO || current == ANIM_SPEEDTEXTACTIVEIDLE) {
                readOut->PlayAnimation(ANIM_SPEEDTEXTOUTRO);
            }
        }
    }
}

void Car::MoveForwards() {
    if (!m_canMove) {
        return;
    }
    RoadSession& session = RoadSession::Get();
    const GameplayConfig& config = Config();
    transform().Translate(transform().forward() * (m_currentSpeed / SPEED_MULTIPLIER) * engine::Time::deltaTime() *
                          config.speedMultiplier);
    const float z = transform().position().z;
    if (z <= TARGET_POINT) {
        // Destroyed at the end of the frame; the checks below still run this frame.
        if (CarsManager* cars = session.carsManager()) {
            cars->UnRegisterCar(this);
        }
    }
    // Asked again each frame while the first car is this near and unscanned; it ends when the scan
    // locks and clears m_canScan.
    if (z < FORCE_SCAN_POSITION && m_isFirstSpawnedCar && m_canScan) {
        session.SetTargetCar(&transform());
        session.CheckShowScanCarFTUE();
    }
    if (m_driverData != nullptr && m_driverData->HasIssue()) {
        // The pull-over lesson waits for this car's scan to lock: its read-out is what the lesson
        // points at ("Something's wrong with that car!").
        if (z <= PULL_OVER_FTUE_TRIGGER && !m_canScan) {
            session.CheckShowPulloverFTUE();
        }
        if (z <= SPIKES_FTUE_TRIGGER) {
            session.CheckShowSpikesFTUE();
        }
    }
    // Armed by EnablePassedPlayerCheck. PLAYER_SIZE makes the car clear the player before the
    // mission fails: with the player at z 10 and a size of 2, this happens at z 8. The flag is
    // cleared first, or every later frame would start another routine.
    if (m_checkIfPassedPlayer && z <= m_playerPosition.z - PLAYER_SIZE) {
        m_checkIfPassedPlayer = false;
        StartRoutine(MissionFailedHandOff());
    }
}

void Car::SwitchLane() {
    if (m_isSwitchingLanes) {
        return;
    }
    CarSpawnPoints* points = RoadSession::Get().carSpawnPoints();
    if (points == nullptr) {
        return;
    }
    // Set only once spawn points are found, so that a call without them can be tried again. Until
    // the routine clears it, TrafficCheck cannot start a second change on top of the first.
    m_isSwitchingLanes = true;
    const glm::vec3 target = points->GetNextSpawnPointPos(m_currentLane);
    StartRoutine(SwitchLaneRoutine(target.x));
}

// Slides x in a straight line from the starting value to the target over 1 / LANE_SWITCH_SPEED
// seconds; at a speed of 2 that is half a second. The position is read afresh every frame because
// the state update moves the car along the road meanwhile.
engine::Routine Car::SwitchLaneRoutine(float targetX) {
    const float startX = transform().position().x;
    if (ZBCore::UI::UIAnimator* body = m_animator.Get()) {
        body->SetAnimatorSpeed(LANE_SWITCH_SPEED);
        // The callback holds a Ref and not the pointer, since the animator may be gone when the
        // animation ends.
        engine::Ref<ZBCore::UI::UIAnimator> bodyRef = body;
        body->PlayAnimation(startX > targetX ? ANIM_SWITCHLANERIGHT : ANIM_SWITCHLANELEFT, [bodyRef] {
            if (ZBCore::UI::UIAnimator* b = bodyRef.Get()) {
                b->SetAnimatorSpeed(1.0f);
                b->PlayAnimation(ANIM_CARIDLE);
            }
        });
    }
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress += LANE_SWITCH_SPEED * engine::Time::deltaTime();
        glm::vec3 p = transform().position();
        // The cap keeps a long frame from carrying the car beyond its lane: a progress of 1.1
        // still lands on targetX.
        p.x = startX + (targetX - startX) * std::min(progress, 1.0f);
        transform().SetPosition(p);
        co_await engine::NextFrame{};
    }
    // A fleeing car keeps the mark for good: it changes lane no more.
    if (state() != States::ESCAPE) {
        m_isSwitchingLanes = false;
    }
}

// Adds one frame of scanning per call, so it is to be called each frame while the car is being
// scanned. The time gathered is not reset here, so a scan that was broken off goes on from where
// it stopped. After the lock, a call only keeps the read-out on show.
void Car::ScanCar() {
    m_hideTimer = 0.0f;
    if (ZBCore::UI::UIAnimator* readOut = m_canvasAnimator.Get()) {
        const std::string current = readOut->GetCurrentAnim();
        // A read-out on its way out returns straight to idle, without a second intro, while a
        // running intro is left to finish.
        if (current == ANIM_SPEEDTEXTOUTRO || current == ANIM_SPEEDTEXTACTIVEIDLE) {
            readOut->PlayAnimation(ANIM_SPEEDTEXTACTIVEIDLE);
        } else if (current != ANIM_SPEEDTEXTINTRO) {
            readOut->PlayAnimation(ANIM_SPEEDTEXTINTRO);
        }
    }
    m_hiding = false;
    if (!m_canScan) {
        return;
    }
    const GameplayConfig& config = Config();
    const float dt = engine::Time::unscaledDeltaTime();
    m_scanHapticsTimer += dt;
    if (!m_hasStartedScanning) {
        m_hasStartedScanning = true;
        if (engine::GameObject* root = m_speedIdentifier.Get()) {
            root->transform().SetLocalScale(glm::vec3(0.0f));
            // Real time, like the scan itself: the read-out must appear while a tutorial holds the game.
            engine::Tween::Scale(root, glm::vec3(1.0f), READOUT_SCALE_DURATION, engine::EaseType::OutBack)
                .SetUnscaled();
        }
    }
    m_timeScanning += dt;
    const float duration = config.scanDuration;
    if (engine::Image* ring = m_speedFillImage.Get()) {
        // A duration of zero or less shows a full ring instead of dividing by it, and the test
        // below then locks the scan at once.
        ring->SetFillAmount(duration > 0.0f ? m_timeScanning / duration : 1.0f);
    }
    if (m_timeScanning >= duration) {
        const float limit = RoadSession::Get().GetRoundSpeedLimit();
        if (engine::Image* ring = m_speedFillImage.Get()) {
            // The higher threshold is tested first, since a speed above it passes the lower one
            // too. With a limit of 50 and thresholds of 20 and 5, a speed of 72 gets the bad
            // colour, 58 the medium one, and 53 keeps the scanning colour from Setup.
            if (m_currentSpeed >= limit + MAX_SPEED_THRESHOLD) {
                ring->SetColor(m_badSpeedColour);
            } else if (m_currentSpeed >= limit + MED_SPEED_THRESHOLD) {
                ring->SetColor(m_medSpeedColour);
            }
        }
        m_timeScanning = duration;
        if (engine::Text* text = m_speedText.Get()) {
            text->gameObject().SetActive(true);
        }
        // Makes the lock final, and also lets MoveForwards offer the pull-over lesson.
        m_canScan = false;
        if (m_isFirstSpawnedCar) {
            GameplayEvents::SendHideFTUEEvent();
        }
        ZBCore::Zorbel::TriggerHaptics(HapticType::MEDIUM);
        GameSounds::Play(&ZBAudio::AudioSoundList::SpeedLockTick);
        return;
    }
    if (m_scanHapticsTimer > SCANNING_HAPTICS_TICK) {
        ZBCore::Zorbel::TriggerHaptics(HapticType::LIGHT);
        // Subtracting instead of zeroing keeps the overshoot, so the ticks hold their average
        // rate: with a tick of 0.1, a timer at 0.13 carries 0.03 over.
        m_scanHapticsTimer -= SCANNING_HAPTICS_TICK;
    }
}

// The position argument is ignored; EnterPullOver picks the bay from the car's lane.
void Car::PullOver(float /*xTargetPos*/) {
    m_stateMachine.machine->SetState(States::PULL_OVER);
}

// Prepares the swerve before the state changes, because UpdateEscape relies on m_escapeLaneX and
// m_escapeSwerving. The agent is enabled before it is given a destination.
void Car::Escape() {
    RoadSession& session = RoadSession::Get();
    if (engine::NavAgent* agent = m_agent.Get()) {
        agent->SetEnabled(true);
    }
    glm::vec3 lanePos(0.0f);
    if (CarSpawnPoints* points = session.carSpawnPoints()) {
        lanePos = points->GetNextSpawnPointPos(m_currentLane);
    }
    m_escapeLaneX = lanePos.x;
    if (engine::NavAgent* agent = m_agent.Get()) {
        const glm::vec3 position = transform().position();
        // First of two legs: a point in the next lane, ESCAPE_SWERVE_DISTANCE further down the
        // road. UpdateEscape sets the second leg only while this flag is true.
        m_escapeSwerving =
            agent->SetDestination(glm::vec3(m_escapeLaneX, position.y, position.z - ESCAPE_SWERVE_DISTANCE));
    }
    m_stateMachine.machine->SetState(States::ESCAPE);
}

// Hands the car over to physics. EnterCollided switches the agent off, so that it does not steer
// against the push given here.
void Car::SetCollided(const glm::vec3& forcePos) {
    m_stateMachine.machine->SetState(States::COLLIDED);
    if (engine::BoxCollider* collider = m_collider.Get()) {
        collider->SetIsTrigger(false);
    }
    m_currentSpeed = 0.0f;
    if (engine::Rigidbody* body = m_rigidbody.Get()) {
        // Has to come before the impulse, as a kinematic body does not react to forces.
        body->SetIsKinematic(false);
        const glm::vec3 away = transform().position() - forcePos;
        // Normalizing a zero vector would give NaN, so coinciding positions yield no push.
        const glm::vec3 dir = glm::length(away) > 0.0f ? glm::normalize(away) : glm::vec3(0.0f);
        body->AddForceAtPosition(dir * Config().crashForce, forcePos, engine::ForceMode::Impulse);
    }
}

// The player's position is taken once, so MoveForwards compares with where the player was at this
// call, not with later movement.
void Car::EnablePassedPlayerCheck() {
    m_checkIfPassedPlayer = true;
    m_playerPosition = RoadSession::Get().GetPlayerPosition();
}

void Car::ShowEmojiForDriver() {
    EmojisController* emojis = RoadSession::Get().emojisController();
    if (emojis == nullptr) {
        return;
    }
    if (m_driverData != nullptr) {
        emojis->SetInvestigationType(m_driverData->investigationType);
    }
    // Type and speaker are set before the event goes out, so that its listeners find the
    // controller already prepared for this driver.
    emojis->SetSpeaker(&gameObject());
    GameplayEvents::SendShowEmojiEvent(emojis->action(), emojis->investigation());
}

void Car::EnterPullOver() {
    RoadSession& session = RoadSession::Get();
    SetActive(m_skidTrails, true);
    GameSounds::Play(&ZBAudio::AudioSoundList::TyreSkid);
    if (engine::NavAgent* agent = m_agent.Get()) {
        agent->SetEnabled(true);
        const glm::vec3 bay = session.pullOverPoints() != nullptr
                                  ? session.pullOverPoints()->GetPullOverPointForLane(CharacterType::AI, m_currentLane)
                                  : glm::vec3(0.0f);
        agent->SetDestination(bay);
    }
    // This car is subscribed too, so its own handler is among those called and may clear
    // m_canMove. That does not hold it back from the bay: only MoveForwards reads the flag, and
    // here the agent does the driving.
    GameplayEvents::SendCopSceneFinishedEvent();
    session.SetInteractedCar(this);
    ShowEmojiForDriver();
}

void Car::UpdatePullOver() {
    engine::NavAgent* agent = m_agent.Get();
    if (agent == nullptr) {
        return;
    }
    // Arrival is the straight-line distance to the destination, compared with the agent's own
    // stopping distance. Leaving PULL_OVER ends this check, so the investigation is entered once.
    if (glm::distance(agent->destination(), transform().position()) <= agent->stoppingDistance()) {
        m_stateMachine.machine->SetState(States::INVESTIGATION);
        m_currentSpeed = 0.0f;
        agent->SetIsStopped(true);
    }
}

void Car::EnterInvestigation() {
    StartRoutine(InvestigationHandOff(PULLED_OVER_INVESTIGATION_HOLD_DURATION));
}

// Shared by pulled-over, spiked and collided cars, which differ only in holdTime. The emoji stays
// up for HIDE_EMOJI_DELAY after the session has moved on to the investigation.
engine::Routine Car::InvestigationHandOff(float holdTime) {
    co_await engine::WaitForSeconds{holdTime};
    RoadSession::Get().SetInvestigationState();
    co_await engine::WaitForSeconds{HIDE_EMOJI_DELAY};
    GameplayEvents::SendHideEmojiEvent();
}

engine::Routine Car::MissionFailedHandOff() {
    co_await engine::WaitForSeconds{MISSION_FAILED_DELAY};
    RoadSession::Get().SetMissionFailedState();
}

void Car::EnterEscape() {
    // Stops TrafficCheck from starting a lane change that would pull the car's x away from the
    // agent's path.
    m_isSwitchingLanes = true;
    m_currentSpeed = ESCAPE_SPEED;
    GameplayEvents::SendEscapedEvent();
    if (EmojisController* emojis = RoadSession::Get().emojisController()) {
        emojis->SetSpeaker(&gameObject());
        GameplayEvents::SendShowEmojiEvent(emojis->action(), emojis->investigation());
    }
    GameplayEvents::SendCopSceneFinishedEvent();
    CameraManager::Instance()->PlayEscapedTargetCamera(&gameObject());
}

void Car::UpdateEscape() {
    engine::NavAgent* agent = m_agent.Get();
    if (m_escapeSwerving && agent != nullptr) {
        // On to the road's end before the agent starts braking for the swerve point.
        const float accel = std::max(agent->acceleration(), 1e-3f);
        // Braking distance v² / 2a plus the stopping distance. At speed 20, acceleration 10 and a
        // stopping distance of 1 this is 400 / 20 + 1 = 21, so the next target is set with 21
        // units left. The lower bound on the acceleration keeps the division from hitting zero.
        const float braking = agent->speed() * agent->speed() / (2.0f * accel) + agent->stoppingDistance();
        if (agent->remainingDistance() <= braking) {
            m_escapeSwerving = false;
            agent->SetDestination(glm::vec3(m_escapeLaneX, transform().position().y, ESCAPE_TARGET_Z));
        }
    }
    // An object already marked as destroyed is skipped, so the round is not failed a second time
    // by the same car.
    if (transform().position().z > TARGET_POINT || gameObject().isDestroyed()) {
        return;
    }
    RoadSession& session = RoadSession::Get();
    session.SetRoundFailed(Config().escapedProgress, m_driverData, RoundResults::ESCAPED, ESCAPED_NEXT_ROUND_DELAY);
    if (CarsManager* cars = session.carsManager()) {
        cars->UnRegisterCar(this);
    }
}

void Car::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(SPIKES_TAG)) {
        return;
    }
    ZBCore::Zorbel::TriggerHaptics(HapticType::HEAVY);
    if (state() != States::SPIKED) {
        // The tyres go once, however many of the body's contacts the strip makes.
        GameSounds::Play(&ZBAudio::AudioSoundList::SpikePop);
        GameSounds::Play(&ZBAudio::AudioSoundList::TyreSkid);
        RoadEffects::TyreBurst(gameObject(), m_collider ? m_collider->size().z : 4.0f);
    }
    // Comes after the effects, because the test above needs the old state to recognise the first
    // contact.
    m_stateMachine.machine->SetState(States::SPIKED);
}

void Car::EnterSpiked() {
    RoadSession& session = RoadSession::Get();
    SetActive(m_skidTrails, true);
    // The strip stops the car where it is, also one that was being driven away by its agent.
    if (engine::NavAgent* agent = m_agent.Get(); agent != nullptr && agent->enabled()) {
        agent->SetIsStopped(true);
    }
    GameplayEvents::SendCopSceneFinishedEvent();
    session.SetInteractedCar(this);
    CameraManager::Instance()->PlaySkidCamera(m_carModel ? m_carModel.Get() : &gameObject());
    ShowEmojiForDriver();
    // The skid may outlast the car, so the callback keeps a Ref and does nothing once the car is
    // gone.
    engine::Ref<Car> self = this;
    auto handOff = [self] {
        if (Car* car = self.Get()) {
            car->StartRoutine(car->InvestigationHandOff(SPIKED_INVESTIGATION_HOLD_DURATION));
        }
    };
    ZBCore::UI::UIAnimator* body = m_animator.Get();
    if (body != nullptr && body->HasAnimationStateWithName(ANIM_CARSKID) && body->GetAnimator() != nullptr) {
        body->PlayAnimation(ANIM_CARSKID, handOff);
    } else {
        // Without a skid to wait for, the hand-off starts at once rather than never.
        handOff();
    }
}

void Car::EnterCollided() {
    RoadSession::Get().SetInteractedCar(this);
    if (engine::NavAgent* agent = m_agent.Get()) {
        agent->SetEnabled(false);
    }
}

// Moves on when the rest delay has passed and the player has stopped moving, whichever comes
// later. The timer stays above the delay from then on, so the flag is what keeps the hand-off from
// starting again every frame.
void Car::UpdateCollided() {
    m_checkCollidedDelayTimer += engine::Time::deltaTime();
    RoadSession& session = RoadSession::Get();
    if (m_checkCollidedDelayTimer >= COLLIDED_REST_DELAY && !m_nextStateOnCollidedChecked &&
        !session.IsPlayerMoving()) {
        session.SetPlayerKinematic();
        m_nextStateOnCollidedChecked = true;
        StartRoutine(InvestigationHandOff(SPIKED_INVESTIGATION_HOLD_DURATION));
    }
}

// Sorts the traffic by the player's position: a car with a lower z has passed and may keep moving,
// while one level with the player or still approaching is held. With the player at z 5, a car at z
// 3 goes on and one at z 8 stops.
void Car::Gameplay_CopSceneFinished() {
    if (ZBCore::UI::UIAnimator* readOut = m_canvasAnimator.Get()) {
        readOut->PlayAnimation(ANIM_SPEEDTEXTIDLE);
    }
    if (transform().position().z < RoadSession::Get().GetPlayerPosition().z) {
        m_canMove = true;
        m_currentSpeed = PASSED_PLAYER_SPEED;
    } else {
        m_canMove = false;
    }
}
