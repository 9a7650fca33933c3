/*
 * Runs the patrol car through a round as a state machine. Button and game state events choose the
 * state; its callbacks then aim and draw the laser, or drive out and judge whether the target can
 * be stopped. Awake builds the machine, Start subscribes and registers with the session, and Setup
 * puts everything back for a new round. The target chosen on entering PULLING_OUT is shared by the
 * states that follow. A crash can interrupt most of this from the trigger callback, handing the
 * car from the navigation agent to physics.
 */
#include "game/actors/Player.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "framework/core/Zorbel.h"
#include "game/Consts.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarsManager.h"
#include "game/actors/EmojisController.h"
#include "game/actors/LaptopController.h"
#include "game/actors/LaserBeam.h"
#include "game/actors/PullOverPoints.h"
#include "game/actors/RoadEffects.h"
#include "game/actors/SirensController.h"
#include "game/actors/SpawnPoint.h"
#include "game/actors/SpawnPoints.h"
#include "game/camera/CameraManager.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/session/RoadSession.h"
#include "game/sound/GameSounds.h"

namespace {

using HapticType = ZBHaptics::Haptics::HapticType;
using PressType = ZBGameplay::PressType;

// Without a config the force is zero, so a crash still happens but pushes nothing.
float CrashForce() {
    const GameplayConfig* config = GameplayConfig::Instance();
    return config != nullptr ? config->crashForce : 0.0f;
}

float EscapedProgress() {
    const GameplayConfig* config = GameplayConfig::Instance();
    return config != nullptr ? config->escapedProgress : 0.0f;
}

} // namespace

// Reports IDLE until Awake has built the machine.
Player::States Player::state() const {
    return m_stateMachine.machine ? static_cast<States>(m_stateMachine.machine->GetState()) : States::IDLE;
}

Car* Player::carPullingOver() const {
    return m_carPullingOver.Get();
}

void Player::Awake() {
    // The callbacks capture this, so a machine must never be shared between players. MachineSlot
    // copies as empty for that reason, and each component builds its own here.
    auto& sm = m_stateMachine.machine.emplace(States::COUNT);
    sm.RegisterState(States::IDLE, {}, {}, {});
    sm.RegisterState(
        States::LASER, [this] { ShowBeam(true); },
        [this] {
            // Aiming comes first, so the ray and the drawn line use this frame's angle.
            AimLaser();
            DrawAndScan();
        },
        {});
    sm.RegisterState(
        States::PULLING_OUT, [this] { EnterPullingOut(); }, [this] { UpdatePullingOut(); }, {});
    sm.RegisterState(
        States::PULLING_BACK, [this] { EnterPullingBack(); }, [this] { UpdatePullingBack(); }, {});
    sm.RegisterState(States::EVADED, [this] { EnterEvaded(); }, {}, {});
    sm.RegisterState(States::SPIKES, {}, {}, {});
    sm.RegisterState(States::STOPPED, {}, {}, {});
    sm.RegisterState(States::CRASHED, [this] { SetAgentEnabled(false); }, {}, {});
    sm.SetState(States::IDLE);
}

void Player::Start() {
    m_collider = GetComponent<engine::Collider>();
    m_rigidbody = GetComponent<engine::Rigidbody>();
    RoadSession::Get().RegisterPlayer(this);
    GameplayEvents::ScanButtonPressed.Subscribe(this, &Player::OnScanButtonClicked);
    GameplayEvents::PullOverButtonPressed.Subscribe(this, &Player::OnPullOverButtonClicked);
    GameplayEvents::SpikesButtonPressed.Subscribe(this, &Player::OnSpikesButtonClicked);
    GameplayEvents::GameStateChangedEvent.Subscribe(this, &Player::Gameplay_StateChange);
    ZBGameplay::TouchArea::Input.Subscribe(this, &Player::TouchArea_Input);
    m_subscribed = true;
    // EnterPullingBack later gives this x to the target as the place to pull over to.
    m_startXPos = transform().position().x;
    ShowBeam(false);
}

void Player::OnDestroy() {
    // The object can be destroyed before Start has run, and then there is nothing to unsubscribe.
    if (!m_subscribed) {
        return;
    }
    GameplayEvents::ScanButtonPressed.Unsubscribe(this, &Player::OnScanButtonClicked);
    GameplayEvents::PullOverButtonPressed.Unsubscribe(this, &Player::OnPullOverButtonClicked);
    GameplayEvents::SpikesButtonPressed.Unsubscribe(this, &Player::OnSpikesButtonClicked);
    GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &Player::Gameplay_StateChange);
    ZBGameplay::TouchArea::Input.Unsubscribe(this, &Player::TouchArea_Input);
    m_subscribed = false;
}

// Needs Awake to have run, since the machine is created there.
void Player::Update() {
    m_stateMachine.machine->Update();
}

// Returns the car to its spawn point and undoes what the last round left behind: the agent's
// drive, the crash physics, the target, the laptop and the sirens.
void Player::Setup() {
    if (SpawnPoints* points = RoadSession::Get().spawnPoints()) {
        if (SpawnPoint* start = points->GetSpawnPoint(CharacterID::PLAYER)) {
            transform().SetPosition(start->GetPosition());
            transform().SetForward(start->GetForward());
        }
    }
    // Switched off so that the agent does not go on driving to the last round's bay.
    SetAgentEnabled(false);
    RequestStartingState();
    // A crash made the body solid and dynamic; a new round starts with the patrol car as authored.
    if (engine::Collider* collider = m_collider.Get()) {
        collider->SetIsTrigger(true);
    }
    SetKinematic();
    if (LaptopController* laptop = m_laptop.Get()) {
        laptop->DeActivate();
    }
    // Must be cleared for each round, or OnTriggerEnter would ignore the next crash.
    m_crashed = false;
    m_carPullingOver = nullptr;
    m_pullOverDriver = nullptr;
    if (SirensController* sirens = m_sirens.Get()) {
        sirens->Stop();
    }
}

// Both the linear and the angular speed must exceed 0.01; without a rigidbody the answer is false.
bool Player::IsRigidbodyMoving() const {
    const engine::Rigidbody* body = m_rigidbody.Get();
    return body != nullptr && glm::length(body->velocity()) > 0.01f && glm::length(body->angularVelocity()) > 0.01f;
}

void Player::SetKinematic() {
    if (engine::Rigidbody* body = m_rigidbody.Get()) {
        body->SetIsKinematic(true);
    }
}

void Player::SetAgentEnabled(bool enabled) {
    if (engine::NavAgent* agent = m_agent.Get()) {
        agent->SetEnabled(enabled);
    }
}

void Player::ShowBeam(bool show) {
    if (LaserBeam* beam = m_lineRenderer.Get()) {
        beam->SetEnabled(show);
    }
    if (!show) {
        // The hum is otherwise stopped by DrawAndScan, which no longer runs once the machine has
        // left LASER, so hiding the beam has to silence it too.
        m_laserHum.Stop();
    }
}

void Player::SetSkidTrails(bool show) {
    if (engine::GameObject* trails = m_skidTrails.Get()) {
        trails->SetActive(show);
    }
}

void Player::RequestStartingState() {
    RoadSession& session = RoadSession::Get();
    const int32_t level = session.GetLevel();
    // The first rounds of the first and third days teach the scan button: no beam until it is pressed.
    if (session.GetRoundsCompleted() == 0 && (level == 0 || level == 2)) {
        // IDLE has no entry callback, so the beam is hidden by hand.
        ShowBeam(false);
        m_stateMachine.machine->SetState(States::IDLE);
    } else {
        ResetLaserRotation();
        m_stateMachine.machine->SetState(States::LASER);
    }
}

// Gives the pointer as a fraction of the screen, so a drag turns the beam equally at any
// resolution: x 960 on a 1920 wide screen is 0.5. The lower bound of 1 avoids dividing by zero
// when the screen has no size.
glm::vec3 Player::ScaledMousePosition() const {
    const glm::vec2 p = engine::Input::mousePosition();
    const float w = static_cast<float>(std::max(engine::Input::screenWidth(), 1));
    const float h = static_cast<float>(std::max(engine::Input::screenHeight(), 1));
    return glm::vec3(p.x / w, p.y / h, 0.0f);
}

void Player::ApplyLaserRotation() {
    engine::GameObject* start = m_laserStartPos.Get();
    if (start == nullptr) {
        return;
    }
    const glm::vec3 euler = engine::EulerAngles(start->transform().rotation());
    // Only the yaw is replaced; the authored pitch and roll of the emitter are kept.
    start->transform().SetRotation(engine::Euler(euler.x, m_currentRotationAmount, euler.z));
}

void Player::ResetLaserRotation() {
    m_currentRotationAmount = LASER_START_ROTATION;
    ApplyLaserRotation();
    // Restarting the drag from the current pointer keeps a finger that is already down from
    // turning the beam away from its start angle at once.
    m_lastScaledMousePos = ScaledMousePosition();
}

void Player::AimLaser() {
    if (!m_mouseDown) {
        return;
    }
    const glm::vec3 p = ScaledMousePosition();
    const glm::vec3 d = p - m_lastScaledMousePos;
    // The gain is 3000 / 60 = 50 degrees per screen length. A drag with d.x 0.2 and d.y -0.1 adds
    // 0.3 * 50 = 15 degrees, turning the beam from -75 to -60.
    m_currentRotationAmount += (d.x - d.y) * LASER_DRAG_GAIN;
    // The stored angle itself is clamped, so dragging past a limit builds up no excess and
    // dragging back turns the beam immediately.
    m_currentRotationAmount = std::clamp(m_currentRotationAmount, MIN_ANGLE, MAX_ANGLE);
    ApplyLaserRotation();
    m_lastScaledMousePos = p;
}

// Casts one ray along the emitter's right axis, scans the car it meets, then sets the hum and the
// drawn line to match.
void Player::DrawAndScan() {
    engine::GameObject* start = m_laserStartPos.Get();
    if (start == nullptr) {
        return;
    }
    const glm::vec3 origin = start->transform().position();
    const glm::vec3 right = start->transform().right();
    const AssetsConfig* assets = AssetsConfig::Instance();
    const engine::LayerMask mask = assets != nullptr ? assets->CarsLayer : engine::LayerMask::None();
    // The beam has its full length unless the ray hits something.
    glm::vec3 end = origin + right * LASER_MAX_DISTANCE;
    bool filling = false;
    if (auto hit = engine::Physics::Raycast(origin, right, LASER_MAX_DISTANCE, mask)) {
        // Whatever is hit ends the line; only a collider tagged as a car is scanned.
        end = hit->point;
        if (hit->collider != nullptr && hit->collider->CompareTag(Consts::TAG_CAR)) {
            // The collider may sit on a child of the object that carries the Car.
            if (Car* car = hit->collider->gameObject().GetComponentInParent<Car>()) {
                car->ScanCar();
                // Asked after ScanCar, so the hum follows the car's state as this frame's scan
                // left it.
                filling = car->CanScan();
            }
        }
    }
    // The laser hums while it fills a ring; the car ticks when its speed locks.
    if (filling) {
        m_laserHum.Play(gameObject(), &ZBAudio::AudioSoundList::LaserHum);
    } else {
        m_laserHum.Stop();
    }
    if (LaserBeam* beam = m_lineRenderer.Get()) {
        beam->SetPosition(0, origin);
        beam->SetPosition(1, end);
    }
}

void Player::OnScanButtonClicked() {
    m_currentActiveTool = TOOL_TYPES::LASER;
    m_stateMachine.machine->SetState(States::LASER);
}

void Player::OnPullOverButtonClicked() {
    // LASER registers no exit callback, so the tool handlers hide the beam themselves.
    ShowBeam(false);
    m_currentActiveTool = TOOL_TYPES::PULL_OVER;
    m_stateMachine.machine->SetState(States::PULLING_OUT);
}

void Player::OnSpikesButtonClicked() {
    ShowBeam(false);
    m_currentActiveTool = TOOL_TYPES::SPIKES;
    m_stateMachine.machine->SetState(States::SPIKES);
}

void Player::Gameplay_StateChange(GameStates state) {
    LaptopController* laptop = m_laptop.Get();
    switch (state) {
    case GameStates::INTRO:
        ResetLaserRotation();
        // The laptop is out only for an investigation: not on the roof behind the next day's start screen.
        if (laptop != nullptr) {
            laptop->DeActivate();
        }
        break;
    case GameStates::COP_SCENE:
        RequestStartingState();
        SetSkidTrails(false);
        // RequestStartingState resets the angle only when it chooses LASER. This covers the
        // teaching rounds, which start in IDLE.
        ResetLaserRotation();
        if (laptop != nullptr) {
            laptop->DeActivate();
        }
        break;
    case GameStates::INVESTIGATION_SCENE:
        ShowBeam(false);
        if (laptop != nullptr) {
            laptop->Activate();
        }
        SetSkidTrails(false);
        // The lights may flash on; the laptop is read in quiet.
        SirensController::SilenceAll();
        break;
    case GameStates::MISSION_INTRO:
        RequestStartingState();
        ResetLaserRotation();
        if (laptop != nullptr) {
            laptop->DeActivate();
        }
        break;
    default:
        break;
    }
}

void Player::TouchArea_Input(PressType press) {
    if (press == PressType::DOWN) {
        m_mouseDown = true;
        // Taken at touch-down, so a new touch elsewhere does not make the beam jump.
        m_lastScaledMousePos = ScaledMousePosition();
        RoadSession::Get().HideScannerFTUE();
    } else {
        // Every press type other than DOWN ends the drag.
        m_mouseDown = false;
    }
}

// Used when there is nobody to stop, either because no target was found or because it left the
// road. A target that is merely too far away goes through EVADED instead.
void Player::LoseRoundAsEscape(const DriverScriptable* driver) {
    RoadSession::Get().SetRoundFailed(EscapedProgress(), driver, RoundResults::ESCAPED, NO_TARGET_NEXT_ROUND_DELAY);
}

void Player::EnterPullingOut() {
    RoadSession& session = RoadSession::Get();
    SetSkidTrails(true);
    SetAgentEnabled(true);
    engine::Log::Debug("Dist: " + engine::Vector3ToString(transform().position()));
    CarsManager* cars = session.carsManager();
    Car* target = cars != nullptr ? cars->GetClosestCar(transform().position()) : nullptr;
    // Stored even when null, so that a target from an earlier attempt is not kept.
    m_carPullingOver = target;
    int32_t lane = -1;
    if (target != nullptr) {
        // The target's x is fixed now, before it steers aside; UpdatePullingBack uses it as the
        // finishing line.
        m_xTargetPoint = target->transform().position().x;
        // Kept apart from the car, because the round result still needs the driver if the car is
        // destroyed during the drive out.
        m_pullOverDriver = target->GetDriverDetails();
        lane = target->lane();
    } else {
        // With no car to stop, the loss is put down to the last one spawned: from the live car if
        // it still exists, otherwise from the record the manager keeps. The driver stays null if
        // there is no manager.
        const DriverScriptable* driver = nullptr;
        if (cars != nullptr) {
            if (Car* last = cars->GetLastSpawnedCar()) {
                driver = last->GetDriverDetails();
                lane = last->lane();
            } else {
                driver = cars->GetLastSpawnedCarScriptable();
                lane = cars->GetLastSpawnedCarLane();
            }
        }
        LoseRoundAsEscape(driver);
    }
    if (engine::NavAgent* agent = m_agent.Get()) {
        // The patrol car drives out even when the round is already lost. The lane is then that of
        // the last spawned car, or -1 if there is no manager.
        const glm::vec3 bay = session.pullOverPoints() != nullptr
                                  ? session.pullOverPoints()->GetPullOverPointForLane(CharacterType::PLAYER, lane)
                                  : glm::vec3(0.0f);
        agent->SetDestination(bay);
    }
    if (SirensController* sirens = m_sirens.Get()) {
        sirens->Play();
    }
}

void Player::UpdatePullingOut() {
    // WasSet separates a target that has since been destroyed from no target at all. In the second
    // case EnterPullingOut has already failed the round, and it must not be failed twice.
    if (!m_carPullingOver.WasSet()) {
        return;
    }
    Car* target = m_carPullingOver.Get();
    if (target == nullptr) {
        // The target left the road before the patrol car got out: nobody is left to stop.
        m_carPullingOver = nullptr;
        LoseRoundAsEscape(m_pullOverDriver);
        m_stateMachine.machine->SetState(States::STOPPED);
        return;
    }
    engine::NavAgent* agent = m_agent.Get();
    if (agent == nullptr) {
        return;
    }
    const glm::vec3 position = transform().position();
    // The distance to the target is judged only once the patrol car is within the agent's stopping
    // distance of the bay.
    if (glm::distance(agent->destination(), position) < agent->stoppingDistance()) {
        const float d = glm::distance(position, target->transform().position());
        // At 20 units the target is pulled over and at 40 it escapes. At 3 neither branch applies,
        // so the state stays and the distance is measured again on the next update.
        if (d >= MIN_PULL_OVER_DISTANCE && d <= MAX_PULL_OVER_DISTANCE) {
            m_stateMachine.machine->SetState(States::PULLING_BACK);
        } else if (d > MAX_PULL_OVER_DISTANCE) {
            m_stateMachine.machine->SetState(States::EVADED);
        }
    }
}

void Player::EnterPullingBack() {
    if (Car* target = m_carPullingOver.Get()) {
        target->PullOver(m_startXPos);
    }
    if (CameraManager* rig = CameraManager::Instance()) {
        rig->UseRightRotatedCamera();
    }
}

void Player::UpdatePullingBack() {
    // The return is over once the patrol car's x has come down to the x the target had when it was
    // chosen.
    if (transform().position().x <= m_xTargetPoint) {
        m_stateMachine.machine->SetState(States::STOPPED);
    }
}

void Player::EnterEvaded() {
    ZBCore::Zorbel::TriggerHaptics(HapticType::MEDIUM);
    // The reference is resolved again here and may be null, in which case the camera gets no
    // object to follow and no car is told to escape.
    Car* target = m_carPullingOver.Get();
    if (CameraManager* rig = CameraManager::Instance()) {
        rig->UseStraightCamera(target != nullptr ? &target->gameObject() : nullptr);
    }
    if (target != nullptr) {
        target->Escape();
    }
}

void Player::OnTriggerEnter(engine::Collider& other) {
    // m_crashed is set at once while state() changes later, so a second trigger in the same frame
    // cannot start another crash.
    if (m_crashed || state() == States::CRASHED || !other.isTrigger() || !other.CompareTag(Consts::TAG_CAR)) {
        return;
    }
    if (Car* car = other.gameObject().GetComponentInParent<Car>()) {
        Crash(*car);
    }
}

// Turns the patrol car into a physics body, throws it away from the other car, then tells the
// cameras, the game and the reaction panel. The body must be solid and dynamic before the impulse,
// because a kinematic body does not respond to forces.
void Player::Crash(Car& car) {
    m_crashed = true;
    if (CameraManager* rig = CameraManager::Instance()) {
        rig->GenerateImpulse();
    }
    // The agent would otherwise go on steering the car against the physics.
    SetAgentEnabled(false);
    if (engine::Collider* collider = m_collider.Get()) {
        collider->SetIsTrigger(false);
    }
    engine::Rigidbody* body = m_rigidbody.Get();
    if (body != nullptr) {
        body->SetIsKinematic(false);
    }
    const glm::vec3 position = transform().position();
    // One point serves as the impact for both cars and the effect: cars at (0, 0, 0) and (4, 0, 2)
    // meet at (2, 0, 1).
    const glm::vec3 midpoint = (position + car.transform().position()) * 0.5f;
    car.SetCollided(midpoint);
    RoadEffects::Crash(midpoint);
    if (body != nullptr) {
        const glm::vec3 away = position - midpoint;
        // If both cars are at the same position there is no direction, and normalizing a zero
        // vector would give invalid numbers, so no push is applied.
        const glm::vec3 dir = glm::length(away) > 0.0f ? glm::normalize(away) : glm::vec3(0.0f);
        body->AddForceAtPosition(dir * CrashForce(), midpoint, engine::ForceMode::Impulse);
    }
    m_stateMachine.machine->SetState(States::CRASHED);
    if (CameraManager* rig = CameraManager::Instance()) {
        rig->PlayCrashedCamera(&gameObject());
        rig->FrameCrash(&car.gameObject());
        rig->ShakeCrashedCamera();
    }
    GameplayEvents::SendCopSceneFinishedEvent();
    // Comes before ShowEmoji because EmojisController records CRASHED_INTO in its handler for the
    // player's crash, and ShowEmoji raises whatever pair is stored.
    GameplayEvents::SendPlayerCrashedEvent();
    if (EmojisController* emojis = RoadSession::Get().emojisController()) {
        // The speaker is set first, since the reaction bubble is anchored to that car.
        emojis->SetSpeaker(&car.gameObject());
        emojis->ShowEmoji();
    }
    ZBCore::Zorbel::TriggerHaptics(HapticType::HEAVY);
    GameSounds::Play(&ZBAudio::AudioSoundList::CrashHit);
    engine::Log::Message("Hit other car");
}

// A solid contact also switches the agent off, leaving the car's movement to physics.
void Player::OnCollisionEnter(engine::Collision& /*collision*/) {
    SetAgentEnabled(false);
}
