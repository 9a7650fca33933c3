#pragma once
// Animates one property of a transform over m_duration seconds of game time: local rotation (Euler
// degrees), local scale or local position between m_initial and m_end, or local position along a
// spline, shaped by m_curve; DELAY only lets time pass. Repeats m_loops more times (negative: forever),
// optionally ping-ponging, and hands the time it overshot its end to the callback, so chains keep exact
// time. A movement on an object with a Pattern is driven by the pattern. A duration of 0 or less ends
// the play on its first frame at the end value.

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "framework/gameplay/EasingCurve.h"

namespace ZBGameplay {

class Spline;

class PatternMovement : public engine::Component {
public:
    enum class TYPE : int32_t { DELAY = 0, ROTATION = 1, SCALE = 2, POSITION = 3, SPLINE = 4 };
    enum class DirectionVector : int32_t { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };
    using Callback = std::function<void(float overshoot)>;

    static void Reflect(auto& t) {
        t.Field("m_type", &PatternMovement::m_type)
            .Field("m_initial", &PatternMovement::m_initial)
            .Field("m_end", &PatternMovement::m_end)
            .Field("m_pingpong", &PatternMovement::m_pingpong)
            .Field("m_reversed", &PatternMovement::m_reversed)
            .Field("m_duration", &PatternMovement::m_duration)
            .Field("m_loops", &PatternMovement::m_loops)
            .Field("m_curve", &PatternMovement::m_curve)
            .Field("m_initialTime", &PatternMovement::m_initialTime)
            .Field("m_timeOffset", &PatternMovement::m_timeOffset)
            .Field("m_playAtStart", &PatternMovement::m_playAtStart)
            .Field("m_spline", &PatternMovement::m_spline)
            .Field("m_rotationDirectionVector", &PatternMovement::m_rotationDirectionVector)
            .Field("m_orientateToSplineDirection", &PatternMovement::m_orientateToSplineDirection)
            .Field("m_directionColour", &PatternMovement::m_directionColour)
            .Field("m_MovementTransform", &PatternMovement::m_MovementTransform);
    }

    void Play(Callback callback, float timeOffset = 0.0f, float speedMultiplier = 1.0f);
    void PlayBackwards(Callback callback, float timeOffset = 0.0f, float speedMultiplier = 1.0f);
    void Stop(bool reset = true);
    void Pause() { m_active = false; }

    void SetMovementTarget(engine::GameObject* target) { m_MovementTransform = target; }
    engine::Transform& MovementTransform() const;
    void SetLoops(int32_t loops) { m_loops = loops; }
    int32_t Loops() const { return m_loops; }
    TYPE PatternType() const { return m_type; }
    TYPE GetPatternType() const { return m_type; }
    bool PlayAtStart() const { return m_playAtStart; }
    float Duration() const { return m_duration; }
    glm::vec3 Initial() const { return m_initial; }
    glm::vec3 GetStart() const { return m_initial; }
    glm::vec3 End() const { return m_end; }
    glm::vec3 GetEnd() const { return m_end; }
    DirectionVector RotationDirectionVector() const { return m_rotationDirectionVector; }
    void SetRotationDirectionVector(DirectionVector v) { m_rotationDirectionVector = v; }
    bool Orientate() const { return m_orientateToSplineDirection; }
    void SetOrientate(bool on) { m_orientateToSplineDirection = on; }
    bool isActive() const { return m_active; }
    bool internalReversed() const { return m_internalReversed; }

    void GrabRotationInitial();
    void GrabRotationEnd();
    void GrabScaleInitial() { m_initial = MovementTransform().localScale(); }
    void GrabScaleEnd() { m_end = MovementTransform().localScale(); }
    void SetPositionInitial(const glm::vec3& p) { m_initial = p; }
    void SetPositionEnd(const glm::vec3& p) { m_end = p; }
    void ApplyOffset(const glm::vec3& offset) {
        m_initial += offset;
        m_end += offset;
    }
    void SetEditorValues(const engine::Color& colour) { m_directionColour = colour; }

    glm::vec3 GetSplinePoint(float t) const;
    glm::vec3 GetSplineDirection(float t) const;
    int32_t GetSplineCount() const;
    engine::Color GetSplineDirectionColour() const { return m_directionColour; }

    glm::vec3 GetValue(float ratio) const;
    void SplineRotation(float distanceAlongSpline);

    // Advances the play by `deltaTime` of game time (Update does it with the frame's delta).
    void Advance(float deltaTime);
    // This frame's Update leaves the play alone: a chain starts the next movement with the overshoot of
    // this very frame, which must not be counted twice when that movement updates later in the frame.
    void HoldThisFrame();

    void Awake() override;
    void Start() override;
    void Update() override;

    TYPE m_type = TYPE::DELAY;
    glm::vec3 m_initial{0.0f};
    glm::vec3 m_end{1.0f};
    bool m_pingpong = false;
    bool m_reversed = false;
    float m_duration = 0.0f;
    int32_t m_loops = 0;
    EasingCurve m_curve;
    float m_initialTime = 0.0f;
    float m_timeOffset = 0.0f;
    bool m_playAtStart = false;
    engine::Ref<Spline> m_spline;
    DirectionVector m_rotationDirectionVector = DirectionVector::UP;
    bool m_orientateToSplineDirection = false;
    engine::Color m_directionColour{0.0f, 1.0f, 0.0f, 1.0f};
    float m_timer = 0.0f;
    bool m_active = false;
    bool m_internalReversed = false;
    int32_t m_currentLoops = 0;
    Callback m_callback;
    float m_speedMultiplier = 0.0f;
    engine::Ref<engine::GameObject> m_MovementTransform;

private:
    void Begin(Callback callback, float timeOffset, float speedMultiplier, bool reversed);
    int64_t m_heldFrame = -1;
    void Apply(float ratio);
};

} // namespace ZBGameplay
