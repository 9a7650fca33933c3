/*
 * Keeps one indicator per tracked target and, every LateUpdate, puts it over the target or holds
 * it at the edge of the view. The static AddTarget and RemoveTarget act on the instance that woke
 * last. Targets and their data live in two parallel vectors, so an index must mean the same target
 * in both. Place does the per-target work: it tests visibility, raises the enter and exit
 * callbacks, decides whether to show the indicator, then sets its position, rotation and scale.
 */
#include "ui/OnScreenIndicators.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScreenProjection.h"

namespace {

// A negative z means behind the camera, where x and y alone could still look valid. The borders 0
// and 1 count as on screen.
bool OffScreen(const glm::vec3& viewport) {
    return viewport.z < 0.0f || viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f;
}

} // namespace

// Only the settings are copied. Targets and their indicators belong to the instance that made
// them, and the move speed is worked out in Awake.
OnScreenIndicators::OnScreenIndicators(const OnScreenIndicators& other)
    : engine::Component(other), m_indicatorModel(other.m_indicatorModel), m_rotate(other.m_rotate),
      m_forceShowOnScreen(other.m_forceShowOnScreen), m_clearOnScreenExit(other.m_clearOnScreenExit),
      m_projectDirection(other.m_projectDirection), m_scaleWithDistance(other.m_scaleWithDistance),
      m_edgeBuffer(other.m_edgeBuffer), m_projectionStep(other.m_projectionStep), m_maxScale(other.m_maxScale),
      m_minScale(other.m_minScale) {}

void OnScreenIndicators::Awake() {
    // The longest glide per placement, as a share of the screen's diagonal; it is measured once,
    // here.
    m_moveSpeedScaled = glm::length(ScreenProjection::ScreenSize()) * MOVE_SPEED;
    s_currentInstance = this;
}

void OnScreenIndicators::OnDestroy() {
    // A newer instance may have taken over already, and its registration must survive this one's
    // end.
    if (s_currentInstance.Get() == this) {
        s_currentInstance = nullptr;
    }
}

// With no live instance the target is not remembered for later, and neither callback will run.
void OnScreenIndicators::AddTarget(engine::GameObject* target, std::function<void()> enterScreenCallback,
                                   std::function<void()> exitScreenCallback) {
    OnScreenIndicators* instance = s_currentInstance.Get();
    engine::World* world = engine::World::Current();
    if (instance == nullptr || world == nullptr || target == nullptr) {
        return;
    }
    instance->m_targets.emplace_back(target);
    TargetData data;
    // Without a model the entry is still added below, with no indicator, so both vectors stay the
    // same length.
    if (const engine::GameObject* model = instance->m_indicatorModel.Get()) {
        data.indicator = world->Instantiate(*model, &instance->transform());
    }
    data.enterScreenCallback = std::move(enterScreenCallback);
    data.exitScreenCallback = std::move(exitScreenCallback);
    instance->m_targetData.push_back(std::move(data));
}

// Removes the first match only, so a target added twice needs two calls.
void OnScreenIndicators::RemoveTarget(engine::GameObject* target) {
    OnScreenIndicators* instance = s_currentInstance.Get();
    if (instance == nullptr) {
        return;
    }
    for (size_t i = 0; i < instance->m_targets.size(); ++i) {
        if (instance->m_targets[i].Get() == target) {
            instance->m_targets.erase(instance->m_targets.begin() + static_cast<std::ptrdiff_t>(i));
            engine::World* world = engine::World::Current();
            // Index i is still valid here because only `m_targets` has shrunk. The indicator is
            // destroyed before its entry is erased, as the entry is how it is reached.
            if (engine::GameObject* indicator = instance->m_targetData[i].indicator.Get(); indicator && world) {
                world->Destroy(indicator);
            }
            instance->m_targetData.erase(instance->m_targetData.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void OnScreenIndicators::LateUpdate() {
    for (size_t i = 0; i < m_targetData.size(); ++i) {
        // While showing is off Place is not run, so no callbacks are raised either.
        if (s_showing) {
            Place(i);
        } else if (engine::GameObject* indicator = m_targetData[i].indicator.Get()) {
            indicator->SetActive(false);
        }
    }
}

void OnScreenIndicators::Place(size_t index) {
    TargetData& data = m_targetData[index];
    engine::GameObject* indicator = data.indicator.Get();
    const engine::GameObject* target = m_targets[index].Get();
    const engine::Camera* camera = ScreenProjection::MainCamera();
    // Leaves before the visibility test, so an entry without an indicator gets no callbacks.
    if (indicator == nullptr) {
        return;
    }
    if (target == nullptr || camera == nullptr) {
        indicator->SetActive(false);
        return;
    }

    glm::vec3 p = target->transform().position();
    glm::vec3 v = ScreenProjection::WorldToViewportPoint(*camera, p);
    const bool offScreen = OffScreen(v);
    if (offScreen) {
        if (m_projectDirection) {
            // The found point is kept while the target stays off screen, which saves repeating the
            // search each frame.
            if (data.projectionCalculated) {
                p = data.projectedPosition;
            } else {
                // Walks from the target along its forward direction to the first point in view, so
                // the indicator marks where the target would come in. The step limit ends the walk
                // for a target not heading into view.
                const glm::vec3 step = target->transform().forward() * m_projectionStep;
                glm::vec3 stepped = p;
                int steps = 0;
                bool found = false;
                while (steps < MAX_ITERATIONS) {
                    stepped += step;
                    ++steps;
                    if (!OffScreen(ScreenProjection::WorldToViewportPoint(*camera, stepped))) {
                        found = true;
                        break;
                    }
                }
                p = stepped;
                data.projectedPosition = stepped;
                // A search that used every step is tried again next frame.
                data.projectionCalculated = found && steps < MAX_ITERATIONS;
            }
            v = ScreenProjection::WorldToViewportPoint(*camera, p);
        }
        // Exit is raised only after an enter. Neither flag is reset, so each callback runs at most
        // once per target.
        if (data.onScreenNotified && !data.outOfScreenNotified) {
            if (data.exitScreenCallback) {
                data.exitScreenCallback();
            }
            data.outOfScreenNotified = true;
        }
    } else {
        // The target has been seen, so the old entry point is dropped and the next time off screen
        // searches afresh.
        data.projectionCalculated = false;
        m_wasOnScreen = true;
        if (!data.onScreenNotified) {
            if (data.enterScreenCallback) {
                data.enterScreenCallback();
            }
            data.onScreenNotified = true;
        }
        data.onceOnScreen = true;
    }

    // Off screen, the indicator is hidden only if `m_clearOnScreenExit` is set and the target has
    // been seen before; one not yet seen keeps its edge marker. On screen, it is shown if either
    // `m_clearOnScreenExit` or `m_forceShowOnScreen` is set.
    if ((offScreen && m_clearOnScreenExit && data.onceOnScreen) ||
        (!offScreen && !m_clearOnScreenExit && !m_forceShowOnScreen)) {
        indicator->SetActive(false);
        return;
    }

    const glm::vec2 screenSize = ScreenProjection::ScreenSize();
    glm::vec3 s = ScreenProjection::WorldToScreenPoint(*camera, p);
    if (s.z < 0.0f) {
        // Behind the camera the projection comes out mirrored; mirror it back.
        s.x = screenSize.x - s.x;
        s.y = screenSize.y - s.y;
    }
    // Distance from the centre as a fraction of the screen, (0.5, 0) at the middle of the right
    // edge. It is taken before clamping, so it keeps growing outside the view.
    const glm::vec2 offset((s.x - screenSize.x / 2.0f) / screenSize.x, (s.y - screenSize.y / 2.0f) / screenSize.y);

    // Positions are converted from screen pixels to the parent rectangle's units; without such a
    // parent, pixels are used.
    glm::vec2 area = screenSize;
    if (const engine::Transform* parent = transform().parent()) {
        if (const auto* rect = parent->gameObject().GetComponent<engine::RectTransform>()) {
            area = rect->size();
        }
    }
    // Keeps the value inside the buffer and makes it relative to the centre: with extent 1000 and
    // buffer 50, 1200 becomes 950 - 500 = 450. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp does not allow.
    const auto clampAxis = [this](float value, float extent) {
        return std::clamp(value, m_edgeBuffer, std::max(m_edgeBuffer, extent - m_edgeBuffer)) - extent / 2.0f;
    };
    const float x = clampAxis(s.x * area.x / screenSize.x, area.x);
    const float y = clampAxis(s.y * area.y / screenSize.y, area.y);
    const glm::vec3 place(x, y, 0.0f);

    engine::Transform& t = indicator->transform();
    // An on-screen sighting makes the placement jump; otherwise it glides. The early return above
    // leaves the flag set, so the next placement after hiding jumps too.
    t.SetLocalPosition(m_wasOnScreen ? place : engine::MoveTowards(t.localPosition(), place, m_moveSpeedScaled));

    if (m_rotate) {
        // For a place straight to the right, a is -90, and turning 90 degrees about -z points an
        // upright arrow right.
        const float a = glm::degrees(std::atan2(-x, y)); // signed angle from up (0, 1) to (x, y)
        t.SetLocalRotation(glm::angleAxis(glm::radians(-a), glm::vec3(0.0f, 0.0f, -1.0f)));
    }
    if (m_scaleWithDistance) {
        // Grows with distance between the two limits and is then inverted: at the centre c is
        // `m_minScale` and the result `m_maxScale`; far out it is the reverse.
        const float c =
            std::clamp((m_maxScale - m_minScale) * DOUBLE_SCREEN_SIZE * glm::length(offset), m_minScale, m_maxScale);
        const float scale = m_maxScale - c + m_minScale;
        const float current = t.localScale().x;
        const float next = m_wasOnScreen ? scale : current + std::clamp(scale - current, -SCALE_SPEED, SCALE_SPEED);
        t.SetLocalScale(glm::vec3(next));
    }
    indicator->SetActive(true);
    m_wasOnScreen = false;
}
