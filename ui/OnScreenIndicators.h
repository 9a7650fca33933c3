#pragma once
// Edge arrows for targets outside the view: one live instance keeps an indicator per registered
// target, clamped to the edges of its parent's rectangle, optionally turned towards the target,
// scaled by how far it is from the centre, and each target's enter and exit callbacks fire once.
// Nothing in the game registers targets today; any part may.
//
// Indicators glide (at most m_moveSpeedScaled and SCALE_SPEED per frame) unless some target was on
// screen since the last indicator was placed, in which case the next one jumps to its place. A target
// behind the camera counts as off screen and its point is mirrored through the screen centre; a
// target whose object is gone keeps its entry (until RemoveTarget) with the indicator hidden.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class OnScreenIndicators : public engine::Component {
public:
    static constexpr int MAX_ITERATIONS = 1000;
    static constexpr float SCALE_SPEED = 0.05f;
    static constexpr float MOVE_SPEED = 0.005f; // fraction of the screen diagonal per frame
    static constexpr float DOUBLE_SCREEN_SIZE = 2.0f;

    struct TargetData {
        engine::Ref<engine::GameObject> indicator;
        bool projectionCalculated = false;
        bool onceOnScreen = false;
        glm::vec3 projectedPosition{0.0f};
        bool onScreenNotified = false;
        bool outOfScreenNotified = false;
        std::function<void()> enterScreenCallback;
        std::function<void()> exitScreenCallback;
    };

    static void Reflect(auto& t) {
        t.Field("m_indicatorModel", &OnScreenIndicators::m_indicatorModel)
            .Field("m_rotate", &OnScreenIndicators::m_rotate)
            .Field("m_forceShowOnScreen", &OnScreenIndicators::m_forceShowOnScreen)
            .Field("m_clearOnScreenExit", &OnScreenIndicators::m_clearOnScreenExit)
            .Field("m_projectDirection", &OnScreenIndicators::m_projectDirection)
            .Field("m_scaleWithDistance", &OnScreenIndicators::m_scaleWithDistance)
            .Field("m_edgeBuffer", &OnScreenIndicators::m_edgeBuffer)
            .Field("m_projectionStep", &OnScreenIndicators::m_projectionStep)
            .Field("m_maxScale", &OnScreenIndicators::m_maxScale)
            .Field("m_minScale", &OnScreenIndicators::m_minScale);
    }

    OnScreenIndicators() = default;
    // A copy has no targets.
    OnScreenIndicators(const OnScreenIndicators& other);

    static void AddTarget(engine::GameObject* target, std::function<void()> enterScreenCallback = {},
                          std::function<void()> exitScreenCallback = {});
    static void RemoveTarget(engine::GameObject* target);
    static void Show() { s_showing = true; }
    static void Hide() { s_showing = false; }
    static OnScreenIndicators* CurrentInstance() { return s_currentInstance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    const std::vector<TargetData>& targetData() const { return m_targetData; }
    float moveSpeedScaled() const { return m_moveSpeedScaled; }

    // Authored.
    engine::Ref<engine::GameObject> m_indicatorModel; // kept inactive in the scene
    bool m_rotate = false;
    bool m_forceShowOnScreen = false;
    bool m_clearOnScreenExit = false;
    bool m_projectDirection = false;
    bool m_scaleWithDistance = false;
    float m_edgeBuffer = 50.0f;    // canvas units
    float m_projectionStep = 1.0f; // world units
    float m_maxScale = 2.0f;
    float m_minScale = 1.0f;

private:
    void Place(size_t index);

    static inline bool s_showing = true;
    static inline engine::Ref<OnScreenIndicators> s_currentInstance;

    float m_moveSpeedScaled = 0.0f;
    bool m_wasOnScreen = false;
    std::vector<TargetData> m_targetData;
    std::vector<engine::Ref<engine::GameObject>> m_targets;
};
