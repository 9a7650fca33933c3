#pragma once
// The player's car of the ghost race, driven by the virtual joystick the way phone racers are: it runs
// along the track by itself, the stick's sideways push moves it across the road and its up/down push
// boosts or brakes. Every physics step it hands its pose to the ghost recorder; bumping an obstacle
// slows it and records event 0 (ghosts replay the bump). Raises LapCompleted at each start-line pass.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RuntimeEvent.h"
#include "framework/gameplay/Controls/IJoyControllable.h"

namespace engine {
class RectTransform;
}
namespace ZBGameplay {
class Spline;
}

class GhostRaceCar : public engine::Component, public ZBGameplay::IJoyControllable {
public:
    static constexpr int32_t EVENT_BUMP = 0;

    static void Reflect(auto& t) {
        t.Field("m_spline", &GhostRaceCar::m_spline)
            .Field("m_cruiseSpeed", &GhostRaceCar::m_cruiseSpeed)
            .Field("m_boostSpeed", &GhostRaceCar::m_boostSpeed)
            .Field("m_brakeSpeed", &GhostRaceCar::m_brakeSpeed)
            .Field("m_acceleration", &GhostRaceCar::m_acceleration)
            .Field("m_laneHalfWidth", &GhostRaceCar::m_laneHalfWidth)
            .Field("m_laneSpeed", &GhostRaceCar::m_laneSpeed)
            .Field("m_knob", &GhostRaceCar::m_knob)
            .Field("m_knobReach", &GhostRaceCar::m_knobReach)
            .Field("m_obstacles", &GhostRaceCar::m_obstacles)
            .Field("m_bumpRadius", &GhostRaceCar::m_bumpRadius);
    }

    engine::RuntimeEvent<int32_t /*lap*/> LapCompleted;
    engine::RuntimeEvent<glm::vec3 /*where*/> Bumped;

    void ControlChanged(glm::vec2 offset) override;
    void ControlStop() override;
    void ControlStart() override;

    // Puts the car on the start line, standing.
    void PlaceOnStart();
    void SetRacing(bool racing) { m_racing = racing; }
    bool racing() const { return m_racing; }
    float speed() const { return m_speed; }
    float distance() const { return m_distance; }
    float trackLength() const { return m_length; }
    // -1..1 across the road.
    float lane() const { return m_lane; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    engine::Ref<ZBGameplay::Spline> m_spline;
    float m_cruiseSpeed = 14.0f; // track units per second with the stick at rest
    float m_boostSpeed = 22.0f;  // stick fully up
    float m_brakeSpeed = 6.0f;   // stick fully down
    float m_acceleration = 9.0f;
    float m_laneHalfWidth = 1.8f; // how far from the centre line the car may go
    float m_laneSpeed = 2.2f;     // lanes (of -1..1) per second at full sideways push
    engine::Ref<engine::RectTransform> m_knob;
    float m_knobReach = 90.0f; // canvas units the knob moves at full push
    std::vector<engine::Ref<engine::GameObject>> m_obstacles;
    float m_bumpRadius = 1.6f;

private:
    void Pose(glm::vec3& position, glm::quat& rotation) const;

    glm::vec2 m_input{0.0f}; // -1..1 on both axes
    bool m_racing = false;
    float m_speed = 0.0f;
    float m_distance = 0.0f;
    float m_length = 0.0f;
    float m_lane = 0.0f;
    float m_bumpCooldown = 0.0f;
};
