#pragma once
// The player's officer and patrol car at the roadside, with the three patrol tools: the speed laser
// (dragged across the road, scanning the first car on its line every frame), the pull-over manoeuvre
// (drive out to the bay of the nearest approaching car's lane; the car pulls over when it is 5 to 35
// units away on arrival, flees when farther) and the spike strip (laid by the strip prop). An AI car
// that runs into the patrol car crashes both.
//
// The laser aim follows the finger (the same drag turns the beam as far at any frame rate, so it also
// turns while a tutorial holds game time); the manoeuvre and the crash run on game time.

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/gameplay/StateMachine/StateMachine.h"
#include "framework/gameplay/TouchArea.h"
#include "game/GameEnums.h"
#include "game/actors/LaptopController.h"
#include "game/actors/LaserBeam.h"
#include "game/actors/SirensController.h"
#include "game/sound/SoundLoop.h"

class Car;
class DriverScriptable;

class Player : public engine::Component {
public:
    static constexpr float LASER_ROTATION_SPEED = 3000.0f;
    // The drag turns the beam by the distance dragged, not by distance × frame time: degrees per screen
    // width (or height) of drag. The rotation speed × one frame at 60 fps, so the feel at 60 is kept
    // and the same drag turns the beam as far at 30 or 144 frames per second.
    static constexpr float LASER_REFERENCE_FRAME_TIME = 1.0f / 60.0f;
    static constexpr float LASER_DRAG_GAIN = LASER_ROTATION_SPEED * LASER_REFERENCE_FRAME_TIME;
    static constexpr float LASER_MAX_DISTANCE = 200.0f;
    static constexpr float MIN_ANGLE = -90.0f;
    static constexpr float MAX_ANGLE = 20.0f;
    static constexpr float LASER_START_ROTATION = -75.0f;
    static constexpr float MIN_PULL_OVER_DISTANCE = 5.0f;
    static constexpr float MAX_PULL_OVER_DISTANCE = 35.0f;
    static constexpr float NO_TARGET_NEXT_ROUND_DELAY = 1.0f;

    enum class States : int32_t {
        IDLE = 0,
        LASER = 1,
        PULLING_OUT = 2,
        PULLING_BACK = 3,
        EVADED = 4,
        SPIKES = 5,
        STOPPED = 6,
        CRASHED = 7,
        COUNT = 8,
    };
    enum class TOOL_TYPES : int32_t { LASER = 0, PULL_OVER = 1, SPIKES = 2 };

    static void Reflect(auto& t) {
        t.Field("m_lineRenderer", &Player::m_lineRenderer)
            .Field("m_laserStartPos", &Player::m_laserStartPos)
            .Field("m_agent", &Player::m_agent)
            .Field("m_laptop", &Player::m_laptop)
            .Field("m_sirens", &Player::m_sirens)
            .Field("m_skidTrails", &Player::m_skidTrails)
            .Method("Setup", &Player::Setup);
    }

    void Setup();
    bool IsRigidbodyMoving() const;
    void SetKinematic();
    void ResetLaserRotation();

    States state() const;
    TOOL_TYPES currentTool() const { return m_currentActiveTool; }
    float laserAngle() const { return m_currentRotationAmount; }
    Car* carPullingOver() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    engine::Ref<LaserBeam> m_lineRenderer;
    engine::Ref<engine::GameObject> m_laserStartPos;
    engine::Ref<engine::NavAgent> m_agent;
    engine::Ref<LaptopController> m_laptop;
    engine::Ref<SirensController> m_sirens;
    engine::Ref<engine::GameObject> m_skidTrails;

private:
    void OnScanButtonClicked();
    void OnPullOverButtonClicked();
    void OnSpikesButtonClicked();
    void Gameplay_StateChange(GameStates state);
    void TouchArea_Input(ZBGameplay::PressType press);

    void RequestStartingState();
    void ShowBeam(bool show);
    void SetSkidTrails(bool show);
    glm::vec3 ScaledMousePosition() const;
    void ApplyLaserRotation();
    void AimLaser();
    void DrawAndScan();
    void EnterPullingOut();
    void UpdatePullingOut();
    void EnterPullingBack();
    void UpdatePullingBack();
    void EnterEvaded();
    void LoseRoundAsEscape(const DriverScriptable* driver);
    void Crash(Car& car);
    void SetAgentEnabled(bool enabled);

    engine::Ref<engine::Collider> m_collider;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    TOOL_TYPES m_currentActiveTool = TOOL_TYPES::LASER;
    glm::vec3 m_lastScaledMousePos{0.0f};
    engine::Ref<Car> m_carPullingOver;
    const DriverScriptable* m_pullOverDriver = nullptr; // the target's record, for when the target is gone
    float m_xTargetPoint = 0.0f;
    float m_startXPos = 0.0f;
    float m_currentRotationAmount = LASER_START_ROTATION;
    bool m_mouseDown = false;
    bool m_crashed = false; // the crash is taken at once; the state change only applies next frame
    bool m_subscribed = false;
    SoundLoop m_laserHum; // while the beam fills a car's ring

    struct MachineSlot {
        std::optional<ZBGameplay::StateMachine> machine;
        MachineSlot() = default;
        MachineSlot(const MachineSlot&) {}
        MachineSlot& operator=(const MachineSlot&) { return *this; }
    };
    MachineSlot m_stateMachine;
};
