#pragma once
// An AI car on the road: ordinary traffic, the robber of a chase round, or a police car behind it.
// It drives down its lane towards decreasing z, keeps its distance from the car ahead (matching its
// speed or changing lane), shows a speed read-out while the player's laser is on it, and reacts to the
// player's tools: pulls over into its bay, flees, skids on the spike strip, or is knocked aside by the
// patrol car. Every ending hands the round to the session (investigation, lost round, lost mission).
//
// Units: speeds are the numbers the player reads; world speed = speed / SPEED_MULTIPLIER ×
// GameplayConfig.speedMultiplier units per second. Driving, hand-off waits and lane changes run on
// game time; the scan (ring fill, haptic ticks, the read-out's pop-in) runs on real time so that it
// completes while a tutorial holds game time at 0.
//
// Lifecycle: Awake makes the state machine and subscribes; the spawner calls Setup right after the
// copy is made (before Start); Start hides the read-out; OnDestroy unregisters and unsubscribes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/gameplay/StateMachine/StateMachine.h"
#include "game/GameEnums.h"
#include "game/actors/CarTypeTag.h"

class DriverScriptable;

class Car : public engine::Component {
public:
    static constexpr float SPEED_MULTIPLIER = 3.5f;
    static constexpr int32_t MED_SPEED_THRESHOLD = 5;
    static constexpr int32_t MAX_SPEED_THRESHOLD = 10;
    static constexpr float MATCH_SPEED_DISTANCE = 10.0f;
    static constexpr float LANE_SWITCH_SPEED = 2.0f;
    static constexpr float TARGET_POINT = -50.0f;
    static constexpr float FORCE_SCAN_POSITION = 51.5f;
    static constexpr float PULL_OVER_FTUE_TRIGGER = 35.0f;
    static constexpr float SPIKES_FTUE_TRIGGER = 30.0f;
    static constexpr float PLAYER_SIZE = 5.0f;
    static constexpr float PULLED_OVER_INVESTIGATION_HOLD_DURATION = 1.5f;
    static constexpr float SPIKED_INVESTIGATION_HOLD_DURATION = 0.25f;
    static constexpr float SCANNING_HAPTICS_TICK = 0.25f;
    static constexpr float ESCAPE_SPEED = 90.0f;
    static constexpr float PASSED_PLAYER_SPEED = 50.0f;
    static constexpr float ESCAPE_TARGET_Z = -100.0f;
    // Road (z) over which a fleeing car moves into the next lane before it heads for ESCAPE_TARGET_Z:
    // the patrol car waits in the car's own lane at its bay, and one straight line to the far end
    // of the next lane would barely leave that lane before reaching it.
    static constexpr float ESCAPE_SWERVE_DISTANCE = 12.0f;
    static constexpr float BOX_CAST_SIDE_OFFSET = 2.0f;
    static constexpr float COLLIDED_REST_DELAY = 0.5f;
    static constexpr float MISSION_FAILED_DELAY = 0.5f;
    static constexpr float HIDE_EMOJI_DELAY = 1.0f;
    static constexpr float ESCAPED_NEXT_ROUND_DELAY = 2.5f;
    static constexpr float READOUT_SCALE_DURATION = 0.35f;
    static constexpr const char* SPIKES_TAG = "Spikes";

    static constexpr const char* ANIM_CARSKID = "CarSkid";
    static constexpr const char* ANIM_CARIDLE = "CarIdle";
    static constexpr const char* ANIM_SWITCHLANELEFT = "SwitchLaneLeft";
    static constexpr const char* ANIM_SWITCHLANERIGHT = "SwitchLaneRight";
    static constexpr const char* ANIM_SPEEDTEXTINTRO = "SpeedTextIntro";
    static constexpr const char* ANIM_SPEEDTEXTOUTRO = "SpeedTextOutro";
    static constexpr const char* ANIM_SPEEDTEXTIDLE = "SpeedTextIdle";
    static constexpr const char* ANIM_SPEEDTEXTACTIVEIDLE = "SpeedTextActiveIdle";

    enum class States : int32_t {
        IDLE = 0,
        MOVE_FORWARDS = 1,
        PULL_OVER = 2,
        ESCAPE = 3,
        INVESTIGATION = 4,
        SPIKED = 5,
        COLLIDED = 6,
        COUNT = 7,
    };

    static void Reflect(auto& t) {
        t.Field("m_speedFillImage", &Car::m_speedFillImage)
            .Field("m_scanningColour", &Car::m_scanningColour)
            .Field("m_medSpeedColour", &Car::m_medSpeedColour)
            .Field("m_badSpeedColour", &Car::m_badSpeedColour)
            .Field("m_speedText", &Car::m_speedText)
            .Field("m_speedIdentifier", &Car::m_speedIdentifier)
            .Field("m_carDescription", &Car::m_carDescription)
            .Field("m_agent", &Car::m_agent)
            .Field("m_moveDir", &Car::m_moveDir)
            .Field("m_carFront", &Car::m_carFront)
            .Field("m_animator", &Car::m_animator)
            .Field("m_canvasAnimator", &Car::m_canvasAnimator)
            .Field("m_skidTrails", &Car::m_skidTrails)
            .Field("m_carModel", &Car::m_carModel)
            .Field("m_carTags", &Car::m_carTags);
    }

    void Setup(const DriverScriptable* driverData, int32_t currentLane);
    void ScanCar();
    void PullOver(float xTargetPos);
    void Escape();
    void SetCollided(const glm::vec3& forcePos);
    void EnablePassedPlayerCheck();
    void SetFirstCarSpawned() { m_isFirstSpawnedCar = true; }
    const DriverScriptable* GetDriverDetails() const { return m_driverData; }
    void SwitchLane();

    float currentSpeed() const { return m_currentSpeed; }
    const std::string& carDescription() const { return m_carDescription; }
    int32_t lane() const { return m_currentLane; }
    bool CanScan() const { return m_canScan; }
    bool isFirstSpawnedCar() const { return m_isFirstSpawnedCar; }
    bool isSwitchingLanes() const { return m_isSwitchingLanes; }
    bool canMove() const { return m_canMove; }
    float timeScanning() const { return m_timeScanning; }
    States state() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Authored.
    engine::Ref<engine::Image> m_speedFillImage;
    engine::Color m_scanningColour = engine::Color::White();
    engine::Color m_medSpeedColour = engine::Color(1.0f, 0.6f, 0.0f, 1.0f);
    engine::Color m_badSpeedColour = engine::Color(0.9f, 0.1f, 0.1f, 1.0f);
    engine::Ref<engine::Text> m_speedText;
    engine::Ref<engine::GameObject> m_speedIdentifier;
    std::string m_carDescription;
    engine::Ref<engine::NavAgent> m_agent;
    glm::vec3 m_moveDir{0.0f, 0.0f, -1.0f};
    engine::Ref<engine::GameObject> m_carFront;
    engine::Ref<ZBCore::UI::UIAnimator> m_animator;
    engine::Ref<ZBCore::UI::UIAnimator> m_canvasAnimator;
    engine::Ref<engine::GameObject> m_skidTrails;
    engine::Ref<engine::GameObject> m_carModel;
    std::vector<engine::Ref<CarTypeTag>> m_carTags;

private:
    void TrafficCheck();
    // The Car on `object` (what GetComponent<Car> finds), remembered in `seen` for the next frame.
    static Car* CarOn(engine::GameObject& object, engine::Ref<Car>& seen);
    void UpdateReadOutHiding();
    void MoveForwards();
    void EnterPullOver();
    void UpdatePullOver();
    void EnterInvestigation();
    void EnterEscape();
    void UpdateEscape();
    void EnterSpiked();
    void EnterCollided();
    void UpdateCollided();
    void Gameplay_CopSceneFinished();
    void ShowEmojiForDriver();
    engine::Routine SwitchLaneRoutine(float targetX);
    engine::Routine InvestigationHandOff(float holdTime);
    engine::Routine MissionFailedHandOff();
    void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

    const DriverScriptable* m_driverData = nullptr;
    engine::Ref<engine::BoxCollider> m_collider;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    bool m_isFirstSpawnedCar = false;
    float m_currentSpeed = 0.0f;
    float m_initialSpeed = 0.0f;
    float m_timeScanning = 0.0f;
    float m_hideTimer = 0.0f;
    float m_scanHapticsTimer = 0.0f;
    float m_checkCollidedDelayTimer = 0.0f;
    int32_t m_currentLane = 0;
    bool m_canScan = true;
    bool m_hasStartedScanning = false;
    bool m_checkIfPassedPlayer = false;
    bool m_canMove = true;
    bool m_nextStateOnCollidedChecked = false;
    bool m_hiding = false;
    bool m_isSwitchingLanes = false;
    bool m_subscribed = false;
    std::vector<CarType> m_currentTypes;
    // A copy of a car gets no state machine (its callbacks would drive the original); Awake makes one.
    struct MachineSlot {
        std::optional<ZBGameplay::StateMachine> machine;
        MachineSlot() = default;
        MachineSlot(const MachineSlot&) {}
        MachineSlot& operator=(const MachineSlot&) { return *this; }
    };
    MachineSlot m_stateMachine;
    glm::vec3 m_playerPosition{0.0f};
    // The fleeing car's lane x; true while it still heads for the swerve point, not the road's end.
    float m_escapeLaneX = 0.0f;
    bool m_escapeSwerving = false;
    // The cars the look-ahead ray and the side box met last (see CarOn); a lookup aid, not state.
    engine::Ref<Car> m_aheadSeen;
    engine::Ref<Car> m_besideSeen;
};
